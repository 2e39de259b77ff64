/*
 * Queues reward forms and shows them one after another in the shared window. Game events add
 * building forms, ShowForm starts the queue when nothing is showing, and PopForm moves on to the
 * next form. A plot talk holds the queue back, and its end starts it again. Building rewards are
 * also recorded in PendingGrants, so those not claimed in one run are queued again by Init in the
 * next.
 */
#include "player/rewards/ui_show_rewards_controller.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/task.h"
#include "framework/event_center.h"
#include "framework/ui/ui_hooks.h"
#include "player/ads/ads_system.h"
#include "player/building_picture.h"
#include "player/player_hooks.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_building_show_rewards.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"

namespace Game {
namespace {
using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

// Named functions rather than lambdas, so that adding and removing a listener can name the same
// callback. Each looks up the controller when the event arrives.
void OnUFOEnd() { UIShowRewardsController::Instance().ShowTalk(); }
void OnBuildingTransition(int id) { UIShowRewardsController::Instance().BuildingTransitionAction(id); }
void OnNewBuilding(int id) { UIShowRewardsController::Instance().NewBuilding(id); }
void OnTalkEnd() { UIShowRewardsController::Instance().TalkEnd(); }

constexpr const char* kBuildingSource = "Building";
// Where older saves kept the buildings whose reward was not claimed yet.
constexpr const char* kOldUnclaimedKey = "UnclaimedBuildingRewards";

// The old value is a list of ids separated by white space: "12 15" becomes two grants with the
// keys "12" and "15". Reading stops at the first entry that is not a number. The key is deleted at
// the end, so later runs find nothing to move.
void MoveOldUnclaimed() {
    if (!engine::Prefs::HasKey(kOldUnclaimedKey)) return;
    std::istringstream in(engine::Prefs::GetString(kOldUnclaimedKey));
    for (int id; in >> id;) {
        PendingGrant grant;
        grant.source = kBuildingSource;
        grant.key = std::to_string(id);
        PendingGrants::Add(std::move(grant));
    }
    engine::Prefs::DeleteKey(kOldUnclaimedKey);
}

// A kept grant offered again after a restart: its list under its title, its button, and its
// doubling video when it had one.
class PendingOneButtonShowRewards : public OneCloseButtonShowRewards {
public:
    PendingOneButtonShowRewards(std::shared_ptr<Items> items, std::string title)
        : OneCloseButtonShowRewards(std::move(items)), title_(std::move(title)) {}
    void Show() override {
        OneCloseButtonShowRewards::Show();
        // Set after the base Show, since the window is reached through View; an empty title leaves
        // the window's own.
        if (View && !title_.empty()) View->titles.SetTitleText(title_);
    }

private:
    std::string title_;
};

class PendingTwoButtonShowRewards : public TwoButtonShowRewards {
public:
    // Both actions are null: a form offered again has no follow-up of its own beyond what the base
    // class does on a claim.
    PendingTwoButtonShowRewards(std::shared_ptr<Items> items, const PendingGrant& grant)
        : TwoButtonShowRewards(std::move(items), ShowRewardsItemType::MiddleReward, grant.ratio, grant.button, nullptr,
                               grant.doubleButton, nullptr),
          title_(grant.title) {
        // Set in the body because the base constructor takes no ads type.
        adsType = static_cast<AdsType>(grant.adsType);
    }
    void Show() override {
        TwoButtonShowRewards::Show();
        if (View && !title_.empty()) View->titles.SetTitleText(title_);
    }

private:
    std::string title_;
};

void OfferAgain(const PendingGrant& grant) {
    auto items = std::make_shared<UIShowRewardsDataBase::Items>(grant.Rewards());
    std::shared_ptr<UIShowRewardsDataBase> form;
    // An ads type of 0 means the grant had no video, so it returns with one button.
    if (grant.adsType != 0) {
        form = UIShowRewardsDataBase::New<PendingTwoButtonShowRewards>(items, grant);
    } else {
        auto one = UIShowRewardsDataBase::New<PendingOneButtonShowRewards>(items, grant.title);
        one->isOnlyCloseBtn = false;
        one->btnName = grant.button;
        form = one;
    }
    // New has already queued the form; the id ties it to its kept grant, which is how Offers
    // recognises it.
    form->pendingId = grant.id;
}

// ShowForm rather than PopForm, because an event may have started the queue during the wait;
// ShowForm then does nothing.
engine::Task ShowWhenTheWindowExists() {
    auto& controller = UIShowRewardsController::Instance();
    co_await engine::WaitUntil{[&controller] { return controller.UIShowRewardsView_ != nullptr; }};
    controller.ShowForm(false);
}
}  // namespace

UIShowRewardsController::~UIShowRewardsController() {
    if (listening_) RemoveListener();
}

void UIShowRewardsController::Init() {
    AddListener();
    // Rewards paid for but not taken by the last run are queued again and shown once the window
    // exists.
    MoveOldUnclaimed();
    // A copy, because the loop drops and holds grants while it walks the list.
    const auto owed = PendingGrants::Owed();
    if (owed.empty()) return;
    const auto* adsCfg = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::BuildingRewardsAds);
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    for (const auto& grant : owed) {
        // Other sources are rebuilt from what the grant itself kept. A building's form is made
        // afresh from its table row, since it also needs the picture and the type's extras.
        if (grant.source != kBuildingSource) {
            OfferAgain(grant);
            continue;
        }
        // The tables must be loaded before Init runs: a building grant whose row cannot be found
        // is dropped below.
        const auto* cfg = tables ? tables->GetBuildingByid(std::atoi(grant.key.c_str())) : nullptr;
        if (cfg)
            QueueBuildingForm(adsCfg, cfg);
        else
            PendingGrants::Drop(grant.id);  // a building the tables no longer have
    }
    engine::Jobs::Start(ShowWhenTheWindowExists());
}

void UIShowRewardsController::AddListener() {
    // The flag makes repeated calls harmless; a second registration could run each handler twice
    // per event.
    if (listening_) return;
    listening_ = true;
    EventCenter::AddListener(EventMsgType::BuildingTransition, CallBack<int>(&OnBuildingTransition));
    EventCenter::AddListener(EventMsgType::NewBuilding, CallBack<int>(&OnNewBuilding));
    EventCenter::AddListener(EventMsgType::UFOEnd, CallBack<>(&OnUFOEnd));
    EventCenter::AddListener(EventMsgType::PlotTalkEnd, CallBack<>(&OnTalkEnd));
}

void UIShowRewardsController::RemoveListener() {
    if (!listening_) return;
    listening_ = false;
    EventCenter::RemoveListener(EventMsgType::BuildingTransition, CallBack<int>(&OnBuildingTransition));
    EventCenter::RemoveListener(EventMsgType::NewBuilding, CallBack<int>(&OnNewBuilding));
    EventCenter::RemoveListener(EventMsgType::UFOEnd, CallBack<>(&OnUFOEnd));
    EventCenter::RemoveListener(EventMsgType::PlotTalkEnd, CallBack<>(&OnTalkEnd));
}

// Only appends, so forms come up in the order they were made. Nothing appears until ShowForm or
// PopForm runs.
void UIShowRewardsController::AddForm(std::shared_ptr<UIShowRewardsDataBase> formBase) {
    CacheRewardsInfoQueue.push_back(std::move(formBase));
}

// May be called at any time: it does nothing while a form is showing or the queue is empty. During
// a plot talk the form stays queued, and TalkEnd calls again. The failure sound plays only when a
// form was really taken from the queue.
void UIShowRewardsController::ShowForm(bool isFailure) {
    if (IsShowing) return;
    if (CacheRewardsInfoQueue.empty()) {
        IsShowing = false;
        return;
    }
    auto& hooks = ServiceHooks::Current();
    if (hooks.PlotsIsTalking()) return;
    auto form = CacheRewardsInfoQueue.front();
    // Taken out before Show, so anything Show triggers sees a queue without this form. The local
    // pointer keeps it alive meanwhile.
    CacheRewardsInfoQueue.pop_front();
    form->Show();
    if (isFailure) Framework::UIHooks::PlayShortSound("contest_over");
}

// Continues a running queue, so unlike ShowForm it does not look at IsShowing or at a plot talk.
// On an empty queue it clears IsShowing, without which ShowForm would refuse every later form.
void UIShowRewardsController::PopForm() {
    if (CacheRewardsInfoQueue.empty()) {
        IsShowing = false;
        return;
    }
    auto form = CacheRewardsInfoQueue.front();
    CacheRewardsInfoQueue.pop_front();
    form->Show();
}

// A waiting talk goes before the rewards. While it runs, TalkBuildingInfo_ stays set and the queue
// waits for TalkEnd; with no talk waiting, the queue starts at once.
void UIShowRewardsController::ShowTalk() {
    auto& hooks = ServiceHooks::Current();
    hooks.ClearUpgradeAnimationState();
    if (TalkBuildingInfo_) {
        hooks.BuildingStartPlotTalk(TalkBuildingInfo_->PlotID);
        // A talk that did not start sends no end: the queue must not wait for it.
        if (!hooks.PlotsIsTalking()) {
            TalkBuildingInfo_.reset();
            ShowForm(false);
        }
        return;
    }
    TalkBuildingInfo_.reset();
    ShowForm(false);
}

// Runs at the end of a plot talk. PlotsIsTalking must already be false when the event arrives,
// otherwise ShowForm returns and the forms stay queued.
void UIShowRewardsController::TalkEnd() {
    ShowForm(false);
    TalkBuildingInfo_.reset();
}

// Queues the form without showing it; the end of the UFO event does that through ShowTalk.
// NewBuilding takes the same path but starts the queue itself.
void UIShowRewardsController::BuildingTransitionAction(int buildId) {
    const auto* adsCfg = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::BuildingRewardsAds);
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    BuildDataAction(adsCfg, tables ? tables->GetBuildingByid(buildId) : nullptr);
}

void UIShowRewardsController::NewBuilding(int buildId) {
    BuildingTransitionAction(buildId);
    ShowForm(false);
}

void UIShowRewardsController::BuildDataAction(const TolvaneConfig::AdvertiseDefine* adsCfg,
                                              const TolvaneConfig::BuildingDefine* cfg) {
    if (!cfg) return;
    // Plot id 1001 starts a talk, 1000 does not. One talk is remembered at a time, so a later
    // building's talk replaces an earlier one still waiting.
    if (cfg->triggerPlotID > 1000) TalkBuildingInfo_ = TalkBuildingInfo{cfg->triggerPlotID};
    QueueBuildingForm(adsCfg, cfg);
}

void UIShowRewardsController::QueueBuildingForm(const TolvaneConfig::AdvertiseDefine* adsCfg,
                                                const TolvaneConfig::BuildingDefine* cfg) {
    if (!cfg) return;
    // A stage pays its reward once: not again once taken, and by one form while it is owed.
    const std::string key = std::to_string(cfg->id);
    // Three cases for a grant already held. Taken: the stage has paid, so no form. Owed and
    // offered in the queue or the open window: a second form would be a duplicate. Owed but
    // offered nowhere, as after a restart: a new form is made.
    if (const PendingGrant* held = PendingGrants::Find(kBuildingSource, key); held && (held->taken || Offers(held->id)))
        return;
    // A committee rise has its own title and terms.
    if (cfg->type == TolvaneConfig::BuildingType::Committee)
        if (const auto* own =
                AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::CommitteeRewardsAds))
            adsCfg = own;
    // The building's picture waits, hidden, until the window shows it.
    engine::AssetRequestPtr request;
    // The request comes back with the picture and must live as long as it does, so both are handed
    // to the form below, which frees them in its destructor.
    engine::Node* picture = InstantiateBuildingPicture(*cfg, nullptr, &request, {240, 240});
    picture->SetActive(false);
    // The row is passed on by reference, so the form refers to the table's own entry. New queues
    // the form at once; the caller decides when to show it.
    auto form = UIShowRewardsDataBase::New<UIBuildingShowRewards>(*cfg, picture, std::move(request), adsCfg);
    // Owed (across a restart) until either claim grants it.
    PendingGrants::Hold(*form, kBuildingSource, key);
}

bool UIShowRewardsController::Offers(int pendingId) const {
    // 0 marks a form without a kept grant. Many forms may carry it, so it must not count as a
    // match.
    if (pendingId == 0) return false;
    for (const auto& form : CacheRewardsInfoQueue)
        if (form->pendingId == pendingId) return true;
    // The window keeps its last form after it closes: only an open window offers it.
    if (!UIShowRewardsView_ || !UIShowRewardsView_->node()->ActiveInHierarchy()) return false;
    const auto* shown = UIShowRewardsView_->dataBase.get();
    // A claimed form may still be on screen, but it no longer offers its grant.
    return shown && shown->pendingId == pendingId && !shown->claimed;
}

}  // namespace Game
