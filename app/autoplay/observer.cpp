#include "app/autoplay/observer.h"

#include <algorithm>
#include <cmath>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "daily/tasks/hide_task_controller.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/sdk/rewarded_video.h"
#include "framework/system_control.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/rewards/ui_item.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/tutorial/tutorial_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_reward_forms.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/product_building_model.h"

namespace Autoplay {
namespace {

constexpr int kLookFrames = 15;           // the state is read twice a game second
constexpr int kClaimFrames = 45;          // a grant lands at once; this leaves its flight time
constexpr int kDoubledClaimFrames = 300;  // the doubled claim first plays its video
constexpr int kGold = 1001, kDiamond = 1002, kGdp = 1003;

int RankOf(const Game::BuildingController& buildings) {
    if (!buildings.committeeModel) return 0;
    if (const auto* row = buildings.GetBuildingDefine(buildings.committeeModel->buildid)) return row->buildLevel;
    return buildings.committeeModel->buildid - Game::CommitteeModel::kFirstRankId + 1;
}

// The cells of reward items that a window shows now.
std::vector<RewardCell> ShownCells(const ScreenSnapshot& screen, const engine::Node& window) {
    std::vector<RewardCell> cells;
    auto visit = [&](auto&& self, const engine::Node& n) -> void {
        if (!n.ActiveInHierarchy()) return;
        if (auto* cell = n.GetComponent<Game::UIItem>(); cell && screen.Drawn(&n))
            cells.push_back({cell->Data.ItemID, cell->numberTxt ? cell->numberTxt->text : std::string{}});
        for (int i = 0; i < n.ChildCount(); ++i) self(self, *n.Child(i));
    };
    visit(visit, window);
    return cells;
}

// Windows whose items arrive when they open; the others grant when claimed.
bool GrantsOnOpening(const std::string& window) { return window == "UIMessageBoxView"; }

// The received-pieces pop-up shows the pieces just added, also when a claim brought them (a
// lucky-draw prize of pieces): its button grants nothing.
bool ShowsEarlierGrant(const engine::Node& window) {
    const auto* view = window.GetComponent<Game::UIShowRewardsView>();
    return view && dynamic_cast<const Game::UIGetSpvsrRewards*>(view->dataBase.get()) != nullptr;
}

// A supervisor at the top level keeps no more pieces: the game refuses them with its "LevelMax"
// toast, so pieces of it that a prize shows arrive nowhere.
bool RefusedByRule(int item) {
    if (!Game::SupervisorController::HasInstance()) return false;
    const auto& items = TolvaneConfig::ConfigTool::Instance().ItemTools;
    if (items.GetItemTypeByItemID(item) != TolvaneConfig::ItemType::Supervisor) return false;
    auto& supervisors = Game::SupervisorController::Instance();
    return supervisors.IsSupervisorMaxLevel(supervisors.GetSupervisorIDByPieceID(item));
}

// The window's top node: the node of the nearest window component.
const engine::Node* WindowNode(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent())
        if (n->GetComponent<Framework::UIBase>()) return n;
    return nullptr;
}

double Value(const Game::TokenNum& t) { return t.tokenValue * std::pow(10000.0, t.tokenUnit); }

// A shown amount is cut to two decimals of its unit: what arrived may exceed it by under 1 %;
// below 10000 it is cut to a whole number (a GDP share of a live's gold can have a fraction), and
// the wallet may round what arrived by half a coin either way.
// `wallet`: the amount held before; a large wallet keeps its amount to about seven digits (a
// single-precision mantissa), so what arrived is only known that closely: a 20万 reward into a
// wallet of 1655亿 lands as 19.53万.
bool SameAmount(double shown, double got, double wallet) {
    if (shown < 10000) return got > shown - std::max(0.5, wallet * 2e-6) && got < shown + std::max(1.5, wallet * 2e-6);
    const double kept = wallet * 2e-7;
    return got >= shown * 0.9999 - kept && got < shown * 1.01 + kept;
}

}  // namespace

Observer::Observer(PlayReport& report, int session, PlayTime sessionStart)
    : report_(report), session_(session), start_(sessionStart), ledger_(report.ledger, [this] { return Now(); }) {
    // A later session's first minute is the last one's end.
    nextSample_ = session == 0 ? 0 : 60;
    logSubscription_ = engine::Log::Subscribe([this](const engine::LogEntry& e) {
        if (e.type == engine::LogType::Error || e.type == engine::LogType::Exception)
            report_.errors.push_back({Now(), e.message});
    });
}

Observer::~Observer() { engine::Log::Unsubscribe(logSubscription_); }

PlayTime Observer::Now() const { return start_ + engine::Time::GameTime(); }

void Observer::Add(std::string kind, std::string what, int value) {
    report_.milestones.push_back({Now(), session_, std::move(kind), std::move(what), value});
}

std::optional<Observer::Wallet> Observer::ReadWallet() {
    auto* player = Framework::SystemControl::Get<Game::PlayerSystem>();
    if (!player) return std::nullopt;
    return Wallet{player->GetGold(), player->GetGdp(), player->GetDiamond()};
}

void Observer::Frame() {
    // The forced-video switch may turn a plain claim into a watched video: doubled after all.
    if (claim_ && !claim_->check.doubled && !claim_->forVideo && engine::sdk::RewardedVideo::IsPlaying()) {
        claim_->check.doubled = true;
        claim_->framesLeft = kDoubledClaimFrames;
    }
    if (claim_ && --claim_->framesLeft <= 0) JudgeClaim();
    LookAtTutorial();
    if (++frames_ % kLookFrames == 0) Look();
    if (engine::Time::GameTime() >= nextSample_) {
        Sample();
        nextSample_ += 60;
    }
}

void Observer::Sample() {
    auto wallet = ReadWallet();
    if (!wallet) return;
    report_.minutes.push_back({Now(), wallet->gold.TokenCountText(), wallet->gdp.TokenCountText(), wallet->diamonds});
}

// Every frame: two steps may end within one look.
void Observer::LookAtTutorial() {
    if (Game::TutorialController::HasInstance()) {
        auto& tutorial = Game::TutorialController::Instance();
        if (tutorial.model) {
            const auto& data = tutorial.model->tutorialData;
            // A step is done when the guide moves on from it, or when the chain ends on it.
            const bool movedOn = data.curID != tutorialStep_;
            const int left = tutorialStep_;
            if (movedOn) {
                if (left > 0 && tutorialRunning_) Add("tutorialStep", "step", left);
                tutorialStep_ = data.curID;
            }
            if (tutorialRunning_ && data.isFinish) {
                if (!movedOn) Add("tutorialStep", "step", left);
                Add("tutorialChain", "completed", left);
            }
            tutorialRunning_ = !data.isFinish;
        }
    }
}

void Observer::Look() {
    LookAtHiddenTasks();
    if (Game::BuildingController::HasInstance()) {
        auto& buildings = Game::BuildingController::Instance();
        const int rank = RankOf(buildings);
        if (rank > rank_) {
            if (rank_ > 0 || session_ == 0) Add("committeeRank", buildings.GetCommitteeNameLvByLv(rank), rank);
            rank_ = rank;
        }
        // The buildings standing when the committee is first seen were there before this session.
        const bool seeding = !seeded_ && buildings.committeeModel;
        if (seeding) seeded_ = true;
        for (const auto& [type, model] : buildings.DicPbModels()) {
            const std::pair<int, int> now{model->buildingBuildid, model->buildinglevel};
            auto it = buildings_.find(type);
            const std::string name = buildings.GetPbNameByTypeId(type);
            if (it == buildings_.end()) {
                if (!seeding) Add("buildingFounded", name, type);
                buildings_[type] = now;
            } else if (it->second != now) {
                it->second = now;
                const auto* row = buildings.GetBuildingDefine(now.first);
                Add("buildingLevel", row ? row->buildName : name, now.second);
            }
        }
    }
}

bool Observer::VillageLoaded() {
    return Game::BuildingController::HasInstance() && Game::BuildingController::Instance().committeeModel != nullptr;
}

// The hidden-task chain: each stage claimed, and its end (all claimed, or failed by the committee
// outgrowing a task).
void Observer::LookAtHiddenTasks() {
    if (!Game::HideTaskController::HasInstance()) return;
    const auto& m = Game::HideTaskController::Instance().hidetaskModel;
    // What the save held is known once the village has loaded.
    if (!hiddenSeeded_ && !VillageLoaded()) return;
    if (!hiddenSeeded_) {
        hiddenSeeded_ = true;
        hiddenClaimed_ = m.getHideTaskRewardsIndex;
        hiddenEnded_ = m.isDefeate || m.isFinishHideTask;
        // A later session goes on from what the earlier ones saw.
        for (const auto& seen : report_.milestones)
            if (seen.kind == "hiddenTask") {
                if (seen.what == "stageClaimed")
                    hiddenClaimed_ = std::max(hiddenClaimed_, seen.value);
                else
                    hiddenEnded_ = true;
            }
    }
    for (; hiddenClaimed_ < m.getHideTaskRewardsIndex; ++hiddenClaimed_)
        Add("hiddenTask", "stageClaimed", hiddenClaimed_ + 1);
    if (!hiddenEnded_ && (m.isDefeate || m.isFinishHideTask)) {
        hiddenEnded_ = true;
        Add("hiddenTask", m.isDefeate ? "failed" : "finished", m.hideTaskIndex);
    }
}

void Observer::Saw(const ScreenSnapshot& screen) {
    std::set<std::string> shown;
    for (const auto& window : screen.Windows()) {
        if (windows_.insert(window).second) Add("windowOpened", window);
        if (GrantsOnOpening(window) && !shownLastLook_.count(window) && lastWallet_)
            walletBeforeOpening_[window] = *lastWallet_;
        shown.insert(window);
    }
    shownLastLook_ = std::move(shown);
    lastWallet_ = ReadWallet();
}

void Observer::FrameDrawn() {
    auto& ui = Framework::UIManager::Instance();
    if (!unseenListed_ && !ui.UIPathDic().empty()) {  // once the game has read its window list
        unseenListed_ = true;
        for (const auto& [window, path] : ui.UIPathDic())
            if (!path.empty() && !windows_.count(window)) unseen_.push_back(window);
    }
    std::erase_if(unseen_, [&](const std::string& window) {
        if (windows_.count(window)) return true;
        const Framework::UIBase* shown = ui.FindLoaded(window);  // plain, page or pop-up alike
        if (!shown || !shown->node()->ActiveInHierarchy()) return false;
        windows_.insert(window);
        Add("windowOpened", window);
        return true;
    });
}

void Observer::GuideStuck(int step) { report_.guideStuck.push_back({Now(), step}); }

void Observer::Used(const std::string& feature) {
    if (features_.insert(feature).second) Add("featureUsed", feature);
}

void Observer::Claiming(const ScreenSnapshot& screen, const ScreenButton& button, bool doubled, bool judged) {
    if (claim_) JudgeClaim();
    auto wallet = ReadWallet();
    const engine::Node* window = WindowNode(*button.node);
    if (!wallet || !window) return;
    PendingClaim claim;
    claim.check.t = Now();
    claim.check.window = button.window;
    claim.check.button = button.name;
    claim.check.shown = ShownCells(screen, *window);
    claim.check.doubled = doubled;
    // The message box has granted its items already, when it opened.
    auto opened = walletBeforeOpening_.find(button.window);
    claim.before = opened != walletBeforeOpening_.end() ? opened->second : *wallet;
    walletBeforeOpening_.erase(button.window);
    claim.framesLeft = doubled ? kDoubledClaimFrames : kClaimFrames;
    claim.judged = judged;
    claim.showsEarlierGrant = ShowsEarlierGrant(*window);
    if (const auto* view = window->GetComponent<Game::UIShowRewardsView>()) claim.form = view->dataBase.get();
    for (const auto& cell : claim.check.shown)
        if (RefusedByRule(cell.item)) claim.refused.insert(cell.item);
    claim_ = std::move(claim);
    ledger_.Open(button.window + "/" + button.name);
}

void Observer::ClaimingForVideo(const ScreenSnapshot& screen, const ScreenButton& button) {
    Claiming(screen, button, false);
    if (!claim_) return;
    claim_->forVideo = true;
    claim_->framesLeft = kDoubledClaimFrames;
}

// The reward window still shows the claimed form unclaimed: the game held the touch off (a press
// just after a pop-up closed is held where it was, so it cannot tap through to what was below),
// and the player touches it again.
bool Observer::TouchHeldOff(const PendingClaim& pending) {
    if (!pending.form || engine::sdk::RewardedVideo::IsPlaying()) return false;
    const auto* view = Framework::UIManager::Instance().FindLoaded<Game::UIShowRewardsView>();
    return view && view->node()->ActiveInHierarchy() && view->dataBase.get() == pending.form &&
           !view->dataBase->claimed;
}

void Observer::JudgeClaim() {
    auto pending = std::move(*claim_);
    claim_.reset();
    if (TouchHeldOff(pending)) {
        ledger_.Cancel();
        return;
    }
    std::vector<int> shownItems;
    for (const auto& cell : pending.check.shown)
        if (!pending.refused.count(cell.item)) shownItems.push_back(cell.item);
    const auto ledgerGrants = ledger_.Close(shownItems, pending.showsEarlierGrant);
    auto after = ReadWallet();
    if (!after) return;
    RewardCheck& check = pending.check;
    const Game::TokenNum gold = after->gold - pending.before.gold;
    const Game::TokenNum gdp = after->gdp - pending.before.gdp;
    const int diamonds = after->diamonds - pending.before.diamonds;
    if (gold > 0) check.granted.push_back({kGold, gold.TokenCountText()});
    if (diamonds != 0) check.granted.push_back({kDiamond, Game::TokenNum(diamonds).TokenCountText()});
    if (gdp > 0) check.granted.push_back({kGdp, gdp.TokenCountText()});
    // What this pop-up granted while a notice that grants on opening stood open is not the notice's.
    for (auto& [window, before] : walletBeforeOpening_) {
        if (window == check.window) continue;
        before.gold = before.gold + gold;
        before.gdp = before.gdp + gdp;
        before.diamonds += diamonds;
    }
    if (!pending.judged) return;
    // Items that are not currencies: the ledger's grants of this claim against its cells.
    if (!CompareClaim(shownItems, ledgerGrants).empty()) check.match = false;
    // Each shown currency cell must have arrived as shown (doubled when the video was watched).
    const int factor = check.doubled ? 2 : 1;
    for (const auto& cell : check.shown) {
        const int kind = Game::UIItem::IsGoldItem(cell.item) ? kGold : cell.item;
        Game::TokenNum got;
        if (kind == kGold)
            got = gold;
        else if (kind == kDiamond)
            got = Game::TokenNum(diamonds);
        else if (kind == kGdp)
            got = gdp;
        else
            continue;  // items that are not currencies are not counted here
        const auto shown = ReadAmount(cell.text);
        const double held = kind == kGold ? Value(pending.before.gold) : kind == kGdp ? Value(pending.before.gdp) : 0;
        if (!shown || !SameAmount(*shown * factor, Value(got), held)) check.match = false;
    }
    // Gold or diamonds that arrived without a cell showing them were not shown either.
    for (const auto& got : check.granted) {
        if (got.item == kGdp) continue;  // the GDP of what the player just did lands here too
        bool shown = false;
        for (const auto& cell : check.shown)
            shown = shown || got.item == (Game::UIItem::IsGoldItem(cell.item) ? kGold : cell.item);
        if (!shown) check.match = false;
    }
    // A notice confirmed without anything on it or anything arriving is no reward.
    if (check.shown.empty() && check.granted.empty()) return;
    report_.rewards.push_back(std::move(check));
}

std::optional<VillageState> Observer::Village() const {
    if (!Game::BuildingController::HasInstance()) return std::nullopt;
    auto& buildings = Game::BuildingController::Instance();
    auto wallet = ReadWallet();
    if (!buildings.committeeModel || !wallet) return std::nullopt;
    VillageState v;
    v.committeeRank = RankOf(buildings);
    for (const auto& [type, model] : buildings.DicPbModels())
        v.buildings[type] = {model->buildingBuildid, model->buildinglevel};
    v.diamonds = wallet->diamonds;
    v.gold = wallet->gold.TokenCountText();
    return v;
}

void Observer::Finish() {
    // A video still playing when the session ends was never watched: nothing was granted, and
    // the form shows again after the restart.
    if (claim_ && engine::sdk::RewardedVideo::IsPlaying()) claim_.reset();
    if (claim_) JudgeClaim();
    LookAtTutorial();
    Look();
    for (const auto& [window, path] : Framework::UIManager::Instance().UIPathDic())
        if (!path.empty()) report_.registeredWindows.insert(window);
    NoteWindowsClosedByData();
}

void Observer::NoteWindowsClosedByData() {
    // A tool tip is shown only for a ToolTip row that is not marked open, and no screen of the
    // game asks for one.
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables || tables->ToolTip.empty()) return;
    if (std::all_of(tables->ToolTip.begin(), tables->ToolTip.end(), [](const auto& row) { return row.isOpen; }))
        report_.closedByData["UIToolTipView"] =
            "every ToolTip row is marked open, and a tool tip shows only for a row that is not";
}

}  // namespace Autoplay
