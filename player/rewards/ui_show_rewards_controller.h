#pragma once
// The queue of reward forms of the one shared reward window. Forms are shown one at a time in
// construction order, none while a plot talk runs; a challenge form stops the queue when it
// closes, until the next ShowForm (the next reward, a talk's end, an upgrade animation's end).
#include <deque>
#include <memory>
#include <optional>

#include "config/records_services.h"
#include "config/records_village.h"
#include "framework/base_controller.h"
#include "player/ads/ads_switch_config.h"

namespace Game {

class UIShowRewardsDataBase;
class UIShowRewardsView;

// The plot talk that runs before the queue goes on after a building transformation.
struct TalkBuildingInfo {
    int PlotID = 0;
};

class UIShowRewardsController : public Framework::BaseController<UIShowRewardsController> {
public:
    UIShowRewardsController() = default;
    ~UIShowRewardsController();

    void Init();
    void AddListener();
    void RemoveListener();

    void AddForm(std::shared_ptr<UIShowRewardsDataBase> formBase);
    void ShowForm(bool isFailure);
    void PopForm();

    void ShowTalk();
    void TalkEnd();
    // A building became its next building: its reward form is queued (shown at the end of the
    // upgrade animation, after its plot talk when it has one).
    void BuildingTransitionAction(int buildId);
    void NewBuilding(int buildId);
    void BuildDataAction(const TolvaneConfig::AdvertiseDefine* adsCfg, const TolvaneConfig::BuildingDefine* cfg);
    // Whether a queued or shown, unclaimed form pays the kept grant `pendingId`.
    bool Offers(int pendingId) const;

    bool IsShowing = false;
    std::optional<TalkBuildingInfo> TalkBuildingInfo_;
    UIShowRewardsView* UIShowRewardsView_ = nullptr;
    BannerAdIns bannerAd;
    std::deque<std::shared_ptr<UIShowRewardsDataBase>> CacheRewardsInfoQueue;

private:
    // Queues the form and keeps it owed (across a restart) until one of its claims runs.
    void QueueBuildingForm(const TolvaneConfig::AdvertiseDefine* adsCfg, const TolvaneConfig::BuildingDefine* cfg);
    bool listening_ = false;
};

}  // namespace Game
