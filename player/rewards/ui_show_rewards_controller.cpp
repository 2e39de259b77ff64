#include "player/rewards/ui_show_rewards_controller.h"

#include <algorithm>
#include <sstream>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/task.h"
#include "framework/event_center.h"
#include "player/ads/ads_system.h"
#include "player/building_picture.h"
#include "player/rewards/ui_building_show_rewards.h"
#include "player/player_hooks.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/service_hooks.h"

namespace Game {
namespace {
using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

void OnUFOEnd() { UIShowRewardsController::Instance().ShowTalk(); }
void OnBuildingTransition(int id) { UIShowRewardsController::Instance().BuildingTransitionAction(id); }
void OnNewBuilding(int id) { UIShowRewardsController::Instance().NewBuilding(id); }
void OnTalkEnd() { UIShowRewardsController::Instance().TalkEnd(); }

// The buildings whose transformation reward is not claimed yet, so that a quit before the claim
// (during the town-upgrade effect, or with the form still queued) loses no reward.
constexpr const char* kUnclaimedKey = "UnclaimedBuildingRewards";

std::vector<int> Unclaimed() {
    std::vector<int> ids;
    std::istringstream in(engine::Prefs::GetString(kUnclaimedKey));
    for (int id; in >> id;) ids.push_back(id);
    return ids;
}

void SetUnclaimed(const std::vector<int>& ids) {
    if (ids.empty()) {
        engine::Prefs::DeleteKey(kUnclaimedKey);
        return;
    }
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : " ") + std::to_string(id);
    engine::Prefs::SetString(kUnclaimedKey, text);
}

void ForgetUnclaimed(int buildId) {
    auto ids = Unclaimed();
    if (auto it = std::find(ids.begin(), ids.end(), buildId); it != ids.end()) ids.erase(it);
    SetUnclaimed(ids);
}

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
    // Rewards left unclaimed by the last run are queued again and shown once the window exists.
    const auto ids = Unclaimed();
    if (ids.empty()) return;
    SetUnclaimed({});
    const auto* adsCfg = AdsSystem::Entry().GetAdsConfigByAdsInfoType(TolvaneConfig::AdsInfoType::BuildingRewardsAds);
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    for (int id : ids) QueueBuildingForm(adsCfg, tables ? tables->GetBuildingByid(id) : nullptr);
    engine::Jobs::Start(ShowWhenTheWindowExists());
}

void UIShowRewardsController::AddListener() {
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

void UIShowRewardsController::AddForm(std::shared_ptr<UIShowRewardsDataBase> formBase) {
    CacheRewardsInfoQueue.push_back(std::move(formBase));
}

void UIShowRewardsController::ShowForm(bool isFailure) {
    if (IsShowing) return;
    if (CacheRewardsInfoQueue.empty()) {
        IsShowing = false;
        return;
    }
    auto& hooks = ServiceHooks::Current();
    if (hooks.PlotsIsTalking && hooks.PlotsIsTalking()) return;
    auto form = CacheRewardsInfoQueue.front();
    CacheRewardsInfoQueue.pop_front();
    form->Show();
    if (isFailure) PlayerHooks::PlayShort("contest_over");
}

void UIShowRewardsController::PopForm() {
    if (CacheRewardsInfoQueue.empty()) {
        IsShowing = false;
        return;
    }
    auto form = CacheRewardsInfoQueue.front();
    CacheRewardsInfoQueue.pop_front();
    form->Show();
}

void UIShowRewardsController::ShowTalk() {
    auto& hooks = ServiceHooks::Current();
    if (hooks.ClearUpgradeAnimationState) hooks.ClearUpgradeAnimationState();
    if (TalkBuildingInfo_ && hooks.BuildingStartPlotTalk) {
        hooks.BuildingStartPlotTalk(TalkBuildingInfo_->PlotID);
        // A talk that did not start sends no end: the queue must not wait for it.
        if (!(hooks.PlotsIsTalking && hooks.PlotsIsTalking())) {
            TalkBuildingInfo_.reset();
            ShowForm(false);
        }
        return;
    }
    TalkBuildingInfo_.reset();
    ShowForm(false);
}

void UIShowRewardsController::TalkEnd() {
    ShowForm(false);
    TalkBuildingInfo_.reset();
}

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
    if (cfg->triggerPlotID > 1000) TalkBuildingInfo_ = TalkBuildingInfo{cfg->triggerPlotID};
    QueueBuildingForm(adsCfg, cfg);
}

void UIShowRewardsController::QueueBuildingForm(const TolvaneConfig::AdvertiseDefine* adsCfg,
                                                const TolvaneConfig::BuildingDefine* cfg) {
    if (!cfg) return;
    // The building's picture waits, hidden, until the window shows it.
    engine::AssetRequestPtr request;
    engine::Node* picture = InstantiateBuildingPicture(*cfg, nullptr, &request, {240, 240});
    picture->SetActive(false);
    auto form = UIShowRewardsDataBase::New<UIBuildingShowRewards>(*cfg, picture, std::move(request), adsCfg);
    const int id = cfg->id;
    auto ids = Unclaimed();
    ids.push_back(id);
    SetUnclaimed(ids);
    // Either claim grants; the reward is then no longer owed.
    for (auto* action : {&form->normalAction, &form->doubleAction}) {
        *action = [claim = std::move(*action), id] {
            ForgetUnclaimed(id);
            if (claim) claim();
        };
    }
}

}  // namespace Game
