/*
 * Keeps the table of guide steps and the functions that features register to find buttons, judge
 * readiness and run actions. A step id leads through Find to its row; the row's target then picks
 * the finder and the readiness check, while its extra decides which action or window MissingFor
 * looks for. The table is built once, on first use, and is only read afterwards. The registered
 * functions sit in arrays indexed by enum value and can be replaced or cleared at any time, so a
 * lookup has to cope with an empty slot.
 */
#include "player/tutorial/tutorial_steps.h"

#include <algorithm>
#include <array>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "engine/templates/template.h"
#include "framework/ui/ui_base.h"

namespace Game {
namespace {

using T = TutorialTarget;
using X = TutorialExtra;
using S = TutorialScroll;
using R = TolvaneConfig::RequestType;

// Leaves opens empty; BuildTable fills it in afterwards for the few steps that need it. The member
// view is stored without a copy, so pass string literals, which live as long as the program.
TutorialStep Row(int id, bool waits, T target, std::string_view member, int index, X extra, S scroll,
                 std::vector<R> dependsOn = {}) {
    return TutorialStep{id, waits, target, member, index, extra, scroll, std::move(dependsOn), {}};
}

// One row per guided step of the default chains; ids that share a preparation have a row each.
std::vector<TutorialStep> BuildTable() {
    // What index means depends on the target: 0 is a slot number for BuildSlot, while 11000 is a
    // building type for ProductBuildingView. Rows may be written in any order, because they are
    // sorted below, but each id may appear only once for Find to be unambiguous.
    std::vector<TutorialStep> t = {
        Row(1000, true, T::BuildSlot, "buildBtn", 0, X::None, S::Back),
        Row(1001, false, T::ProductBuildingView, "upgradeBtn", 11000, X::None, S::Back),
        Row(2100, false, T::ProductBuildingView, "upgradeBtn", 11000, X::None, S::Back),
        Row(1002, false, T::ProductBuildingView, "recycleGoldButton", 11000, X::None, S::Back),
        Row(1003, true, T::BuildSlot, "buildBtn", 1, X::None, S::Back),
        Row(1004, true, T::Catcher, "button", 0, X::MapScrollWithReport, S::None),
        Row(1005, true, T::BuildSlot, "buildBtn", 2, X::None, S::Right),
        Row(1006, true, T::BuildSlot, "buildBtn", 3, X::None, S::Right),
        Row(2000, false, T::UIShowRewardsView, "sureBtn", 0, X::None, S::None),
        Row(15001, false, T::UIShowRewardsView, "sureBtn", 0, X::None, S::None),
        Row(2001, true, T::ProductBuildingView, "setSupervisorBtn", 14000, X::None, S::Right),
        Row(2002, true, T::SupervisorCard, "multiFuncBtn", 2, X::StoryOpening, S::None),
        Row(2003, false, T::UITopInfoView, "plotsInfoBtn", 0, X::None, S::None),
        Row(2004, false, T::UIPlotInfoView, "closeBtn", 0, X::None, S::None),
        Row(2005, true, T::Catcher, "button", 0, X::OpenRename, S::None),
        Row(3000, true, T::BuildSlot, "buildBtn", 7, X::None, S::Back),
        Row(3001, true, T::EComBuildingView, "ecomBuildingBtn", 0, X::None, S::Back),
        Row(3002, false, T::UIMarketDes, "confirmBtn", 0, X::None, S::None),
        Row(3003, false, T::UIECom, "SpecBtn", 0, X::None, S::None),
        Row(3004, true, T::None, "", 0, X::PurchaseHand, S::None),
        Row(3006, false, T::UIECom, "openLiveBtn", 0, X::None, S::None),
        Row(3007, false, T::UILivePreparation, "startLiveBtn", 0, X::None, S::None),
        Row(4000, false, T::Catcher, "button", 0, X::CharmPicture, S::None),
        Row(5000, false, T::EggView, "MyBtn", 0, X::EggUnlock, S::Back),
        Row(6000, true, T::UIMenu, "PVEBtn", 0, X::None, S::None),
        Row(6001, false, T::UIPVEView, "pointList", 0, X::None, S::None),
        Row(6002, true, T::UIPVEView, "dispatchBtn", 0, X::None, S::None),
        // Whoever the roster offers first for the challenge: any owned supervisor can go.
        Row(6003, false, T::SupervisorCard, "multiFuncBtn", -1, X::None, S::None),
        Row(6004, false, T::UIPVEView, "plotBtn", 0, X::None, S::None),
        Row(7000, true, T::UIMenu, "ManoBtn", 0, X::None, S::None),
        Row(13000, true, T::UIMenu, "ManoBtn", 0, X::None, S::None),
        Row(7001, false, T::BeautyStageView, "enrollBtn", 0, X::None, S::None),
        Row(7002, false, T::ParticipateView, "joinBtn", 0, X::None, S::None),
        Row(8000, false, T::UITopInfoView, "policyBtn", 0, X::None, S::None),
        Row(8001, false, T::PolicyView, "secretBtn", 0, X::None, S::None),
        Row(9000, true, T::UITopInfoView, "buildTowerBtn", 0, X::None, S::None, {R::TowerDataSelf}),
        Row(9001, false, T::UIBuildTower, "buildTowerBtn", 0, X::None, S::None, {R::BuildTower, R::TowerDataSelf}),
        Row(10000, false, T::UIMenu, "IslandBtn", 0, X::None, S::None),
        Row(15000, false, T::UIMenu, "IslandBtn", 0, X::None, S::None),
        Row(11000, true, T::CommitteeView, "upgradeBtn", 0, X::None, S::Back),
        Row(12000, true, T::BuildSlot, "buildBtn", 8, X::None, S::Back),
        Row(12001, true, T::MerchantBuildingView, "merBuildingBtn", 0, X::None, S::Back),
        Row(12002, true, T::UIMerchantsView, "merBtn", 0, X::None, S::None),
        Row(12003, false, T::EnterprisePop, "biddingBtn", 0, X::None, S::None),
        Row(12004, false, T::UIAuctionView, "bidBtn", 0, X::None, S::None),
        Row(13001, false, T::BeautyStageView, "hiddenBtn", 0, X::None, S::None),
        Row(13002, false, T::None, "", 0, X::ClearAction, S::None),
        Row(15002, false, T::None, "", 0, X::ClearAction, S::None),
        Row(14000, true, T::UIMenu, "PVPBtn", 0, X::None, S::None,
            {R::Rewards, R::GetRewards, R::CharmCityState, R::Apply, R::GetSelfData}),
        Row(14001, false, T::CharmCityStages, "btnChallage", -1, X::None, S::None, {R::PlayerData}),
        Row(14002, false, T::CharmCityArena, "pkBtn", 0, X::None, S::None, {R::CharmCityPK, R::PlayerData}),
    };
    // The steps that wait for a window their target opens. (The roster is left out: it opens for
    // one purpose at a time, and only the guide's own opening serves its next step.)
    const std::pair<int, std::string_view> opens[] = {
        {3001, "UIECom"},
        {6000, "UIPVEView"},
        {7000, "UIBeautyStageView"},
        {13000, "UIBeautyStageView"},
        {9000, "UIBuildTower"},
        {12001, "UIMerchantsView"},
        {12002, "MerchantsEnterprisePop"},
        {14000, "UICharmCity"},
    };
    // Steps not listed above keep an empty opens, which makes ReadinessOf skip its window check.
    // An id listed here without a row in the table has no effect.
    for (auto& step : t)
        for (const auto& [id, window] : opens)
            if (step.id == id) step.opens = window;
    // Find does a binary search and depends on this order. The rows above are not sorted by
    // themselves: 2100, for example, stands between 1001 and 1002.
    std::sort(t.begin(), t.end(), [](const TutorialStep& a, const TutorialStep& b) { return a.id < b.id; });
    return t;
}

struct Registry {
    std::vector<TutorialStep> table = BuildTable();
    // The enum value is the array index, so a new target or feature action needs its count
    // constant raised as well, or its slot lies outside the array.
    std::array<TutorialSteps::Finder, kTutorialTargetCount> finders;
    std::array<TutorialSteps::Readiness, kTutorialTargetCount> readiness;
    std::array<std::function<void(bool)>, kTutorialFeatureActionCount> actions;
};

Registry& Reg() {
    static Registry r;
    // Only the registered functions are cleared. The table holds fixed data and stays, so
    // references returned by Find and All remain valid across a reset.
    engine::Resets::Register(&r, [] {
        r.finders = {};
        r.readiness = {};
        r.actions = {};
    });
    return r;
}

}  // namespace

const char* ToString(TutorialTarget target) {
    static constexpr const char* names[] = {"None",
                                            "Catcher",
                                            "BuildSlot",
                                            "ProductBuildingView",
                                            "UIShowRewardsView",
                                            "SupervisorCard",
                                            "UITopInfoView",
                                            "UIPlotInfoView",
                                            "EComBuildingView",
                                            "UIMarketDes",
                                            "UIECom",
                                            "UILivePreparation",
                                            "EggView",
                                            "UIMenu",
                                            "UIPVEView",
                                            "BeautyStageView",
                                            "ParticipateView",
                                            "PolicyView",
                                            "UIBuildTower",
                                            "CommitteeView",
                                            "MerchantBuildingView",
                                            "UIMerchantsView",
                                            "EnterprisePop",
                                            "UIAuctionView",
                                            "CharmCityStages",
                                            "CharmCityArena"};
    // This catches a missing or extra name but not a wrong order: the names must follow the enum
    // line by line.
    static_assert(std::size(names) == kTutorialTargetCount);
    const int i = static_cast<int>(target);
    // The range is checked, so a value cast from an unknown number gives "?".
    return i >= 0 && i < kTutorialTargetCount ? names[i] : "?";
}

const TutorialStep& TutorialSteps::Find(int id) {
    // Static because Find returns a reference, which must outlive the call. Its id is 0 and its
    // target None, so callers can use it like any other step.
    static const TutorialStep nothing{};
    const auto& t = Reg().table;
    auto it = std::lower_bound(t.begin(), t.end(), id, [](const TutorialStep& s, int v) { return s.id < v; });
    // lower_bound stops at the first id that is not smaller, so the match must be confirmed:
    // Find(3005) lands on 3006 and returns the empty step.
    return it != t.end() && it->id == id ? *it : nothing;
}

void TutorialSteps::SetFinder(TutorialTarget target, Finder finder) {
    // A later call for the same target replaces the earlier finder, and an empty function
    // unregisters it.
    Reg().finders[static_cast<std::size_t>(target)] = std::move(finder);
}

void TutorialSteps::SetAction(TutorialFeatureAction action, std::function<void(bool)> run) {
    Reg().actions[static_cast<std::size_t>(action)] = std::move(run);
}

void TutorialSteps::SetAction(TutorialFeatureAction action, std::function<void()> run) {
    // An empty function must be passed on as empty. Wrapped in the lambda below it would count as
    // registered: HasAction would answer true, and running it would throw.
    if (!run) return SetAction(action, std::function<void(bool)>{});
    // The wrapper drops the flag, so both kinds of action share one array and Run needs no
    // distinction.
    SetAction(action, std::function<void(bool)>([run = std::move(run)](bool) { run(); }));
}

void TutorialSteps::SetReadiness(TutorialTarget target, Readiness readiness) {
    Reg().readiness[static_cast<std::size_t>(target)] = std::move(readiness);
}

bool TutorialSteps::HasReadiness(TutorialTarget target) {
    return static_cast<bool>(Reg().readiness[static_cast<std::size_t>(target)]);
}

StepReadiness TutorialSteps::ReadinessOf(const TutorialStep& step) {
    // This comes before the feature's own check and overrules it: step 3001 is Done while UIECom
    // is on screen, whatever the EComBuildingView readiness would say.
    if (!step.opens.empty() && WindowOnScreen(step.opens)) return StepReadiness::Done;
    auto& readiness = Reg().readiness[static_cast<std::size_t>(step.target)];
    // Targets without a registered check count as Ready, so a feature registers one only when its
    // steps can be done already or have to wait.
    return readiness ? readiness(step.member, step.index) : StepReadiness::Ready;
}

bool TutorialSteps::WindowOnScreen(std::string_view window) {
    bool shown = false;
    // The walk covers the nodes of the scene rather than a list of open windows, which is why
    // views embedded in another window count too. It is not cut short after a match; the flag just
    // makes the remaining visits return at once.
    engine::SceneManager::ForEachNode([&](engine::Node& n) {
        if (shown || !n.ActiveInHierarchy()) return;
        // An active node is not sufficient, as the component itself may be disabled. The
        // comparison is with UIName, so the names in opens must match it exactly.
        if (auto* w = n.GetComponent<Framework::UIBase>(); w && w->UIName() == window && w->IsActiveAndEnabled())
            shown = true;
    });
    return shown;
}

const char* WindowOf(TutorialTarget target) {
    // Same order as the enum, with null for None and Catcher. The window name often differs from
    // the target's own: SupervisorCard lives in UISupervisorView and EnterprisePop in
    // MerchantsEnterprisePop.
    static constexpr const char* windows[] = {
        nullptr,
        nullptr,
        "UIBackGround",
        "UIProductBuilding",
        "UIShowRewardsView",
        "UISupervisorView",
        "UITopInfoView",
        "UIPlotInfoView",
        "UIEComBuilding",
        "UIMarketDes",
        "UIECom",
        "UILivePreparation",
        "EggView",
        "UIMenu",
        "UIPVEView",
        "UIBeautyStageView",
        "UIBeautyParticipateView",
        "UIPolicyView",
        "UIBuildTower",
        "UICommittee",
        "UIMerchantBuilding",
        "UIMerchantsView",
        "MerchantsEnterprisePop",
        "UIAuctionView",
        "UICharmCity",
        "UICharmCityRank",
    };
    static_assert(std::size(windows) == kTutorialTargetCount);
    // There is no range check here, so the target must be one of the enum's values.
    return windows[static_cast<std::size_t>(target)];
}

bool TutorialSteps::HasFinder(TutorialTarget target) {
    return static_cast<bool>(Reg().finders[static_cast<std::size_t>(target)]);
}

Framework::MyButton* TutorialSteps::FindTarget(const TutorialStep& step, Framework::MyButton* catcher) {
    // The catcher belongs to the guide window and is handed in by the caller, so these steps need
    // no registered finder.
    if (step.target == TutorialTarget::Catcher) return catcher;
    auto& finder = Reg().finders[static_cast<std::size_t>(step.target)];
    // Null can mean that no finder is registered or that the finder has no button right now;
    // HasFinder tells the two apart.
    return finder ? finder(step.member, step.index) : nullptr;
}

std::string TutorialSteps::MissingFor(int id) {
    const TutorialStep& step = Find(id);
    // The window is tested before the finder, so only the first gap is reported. For step 1000
    // that is "UIBackGround" if the class is unknown, else "BuildSlot finder" if nothing is
    // registered. None and Catcher have no window and go straight to the extras.
    if (const char* window = WindowOf(step.target)) {
        if (!engine::ComponentTypes::Has(window)) return window;
        if (!HasFinder(step.target)) return std::string(ToString(step.target)) + " finder";
    }
    // The windows the guide opens itself and the actions a completion depends on.
    auto action = [](TutorialFeatureAction a, const char* name) {
        return HasAction(a) ? std::string() : std::string(name);
    };
    auto window = [](const char* name) {
        return engine::ComponentTypes::Has(name) ? std::string() : std::string(name);
    };
    switch (step.extra) {
        case TutorialExtra::MapScrollWithReport:
            return action(TutorialFeatureAction::MapTutorialMoveScreen, "MapTutorialMoveScreen");
        case TutorialExtra::StoryOpening:
            return action(TutorialFeatureAction::StoryOpening, "StoryOpening");
        case TutorialExtra::PurchaseHand:
            return action(TutorialFeatureAction::SpecialtyShowTutorialHand, "SpecialtyShowTutorialHand");
        case TutorialExtra::EggUnlock:
            return action(TutorialFeatureAction::EggShowUnlockAni, "EggShowUnlockAni");
        case TutorialExtra::CharmPicture:
            return window("Rune_HDView");
        case TutorialExtra::OpenRename:
            return window("UIVillageInfoChangeName");
        default:
            return {};
    }
}

std::string TutorialSteps::MissingInChain(int firstId) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // Without tables there is no chain to follow, so the result is the same "" as for a complete
    // chain.
    if (!tables) return {};
    // A chain that loops back on itself ends where it would repeat.
    std::size_t left = tables->TutorialConfig.size();
    // An id of 0 or below ends the walk, so a firstId of 0 or less returns "" at once.
    for (int id = firstId; id > 0 && left > 0; --left) {
        const auto* row = tables->GetTutorialConfigByID(id);
        if (!row) return {};  // the guide reports a step the table lacks itself
        // The id goes in front so the log shows which step blocks the chain, for example "2005:
        // UIVillageInfoChangeName".
        if (std::string missing = MissingFor(id); !missing.empty()) return std::to_string(id) + ": " + missing;
        id = row->nextID;
    }
    return {};
}

bool TutorialSteps::HasAction(TutorialFeatureAction action) {
    return static_cast<bool>(Reg().actions[static_cast<std::size_t>(action)]);
}

bool TutorialSteps::Run(TutorialFeatureAction action, bool arg) {
    auto& run = Reg().actions[static_cast<std::size_t>(action)];
    // Callers learn from false that nothing ran; true says only that the action was called, not
    // what came of it.
    if (!run) return false;
    // Actions registered without a parameter ignore arg.
    run(arg);
    return true;
}

// The rows come in ascending id order, not in the order the chains play them.
const std::vector<TutorialStep>& TutorialSteps::All() { return Reg().table; }

void TutorialSteps::Reset() {
    // Clears the same three arrays as the reset callback in Reg and keeps the table. Afterwards
    // features have to register again before their steps can be shown.
    Reg().finders = {};
    Reg().readiness = {};
    Reg().actions = {};
}

}  // namespace Game
