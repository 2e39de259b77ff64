#pragma once
// The charm-city season as the client sees it: nothing is kept on the device. Each press of the
// menu's charm-city tab asks the server, one request after the other, whether a finished season
// waits to be settled, whether the season runs and whether the player signed up; then the season
// window opens with the player's own data. The model holds that data, the stage lookups and the
// red dot; the events 53, 54 and 55 tell the windows the integral, the rank and the duels left.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitions/charm_city/charm_city_data.h"
#include "competitions/charm_city/charm_city_stages.h"
#include "config/records_shared.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UICharmCity;

class CharmCityModel {
public:
    static constexpr const char* kSeasonOverToast = "魅力城市本期结束!结算中...";

    CharmCityModel();

    const TolvaneConfig::GeneralDefine* charmCityCfg = nullptr;
    std::string _fullPath;
    int _availableCount = 0;
    CharmCityStages stages;
    // The challenge buttons of the stage rows the season window has bound, in binding order.
    std::vector<engine::Handle<engine::Node>> stageItemLst;
    CharmCitySelfData cacheSelfData;
    int nextTime = 0;
    int integral = 0, playerRank = 0;  // the finished season being settled
    std::int64_t settledSeason = 0;
    int integralID = 0;
    bool isFirstEnter = false;

    bool GetCharmCityModuleUnlock() const;
    int GetPlayerIntegral() const { return integral; }
    int GetPlayerRank() const { return playerRank; }
    int ChallengesLeft() const { return cacheSelfData.limit - cacheSelfData.count; }
    std::vector<TolvaneConfig::RewardItem> GetStageRewardsByStageID() const;

    using Reply = std::optional<std::string>;
    void RewardsRespond(const Reply& reply);
    void GetRewardsRespond(const Reply& reply);
    void CharmCityRespond(const Reply& reply);
    void ApplyRespond(const Reply& reply);
    void GetSelfDataRespond(const Reply& reply);
    void RefreshSelfDataRespond(const Reply& reply);
    void RefreshLoopListViewRespond(const Reply& reply);
    void GetAvailableCounts(const Reply& reply);
    void IntegralRewardsRespond(int integralID, bool heldBefore, const Reply& reply);

    // Integral 53, rank 54 and duels left 55 of the cached own data, in this order.
    void BroadcastSelfData() const;
    void OnChallengeNumChanged(int count);

private:
    Framework::ListenerScope listeners_;
};

class CharmCityController : public Framework::BaseController<CharmCityController> {
public:
    // The supervisor pictured for a participant without a picture of its own.
    static constexpr int kNoAvatar = 2;
    // The rune 在野不傲也富: its claimed reward raises the city's rewards, the season's integral
    // is its progress.
    static constexpr int kZaiYeBuAoYeFu = 7;

    void Init();

    std::unique_ptr<CharmCityModel> charmCityModel;
    engine::Handle<UICharmCity> uiCharmCity;

    // The entry chain, started by the menu's tab once it shows the loading window.
    void RewardsRequest();
    void GetRewardsRequest();
    void CharmCityRequest();
    void ApplyRequest();
    void GetSelfDataRequest(std::function<void(const std::optional<std::string>&)> callBack);
    void RefreshSelfDataRequest();
    void RefreshLoopListViewRequest();
    void IntegralRewardsRequest(int integralID);

    void GetCharmCityIntegralRewards(int integralID);
    void GetRewards();
    // The season-end reward (and a one-time reward while its claim travels) is kept before the
    // server marks it collected; the form waits here until the reply shows it.
    std::shared_ptr<UIShowRewardsDataBase> seasonForm;
    std::map<int, std::shared_ptr<UIShowRewardsDataBase>> integralForms;
    const engine::Sprite* GetSupervisorHead() const;

    // The season countdown to `nextTime`; its end leaves the season window for the village.
    void StartCountdown();
    void OnSeasonEnded();
    static void CloseLoading();
    static void EndGuide();

    // A one-time reward's claim is in flight: a second tap waits for it.
    bool claiming = false;
};

}  // namespace Game
