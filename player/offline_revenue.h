#pragma once
// Offline revenue: the game server measures how long the player was away (the clock registers
// the moment of leaving); the seconds, clamped to the Advertise row "Offline", become the gold of
// the product buildings for that time, collected once through a window with a normal button and a
// button that doubles it by a rewarded video. The seconds also go to the game clock, which counts
// the timed ad bonuses down by them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_services.h"
#include "engine/json/json_members.h"
#include "framework/base_controller.h"
#include "framework/base_model.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_type.h"
#include "player/net/net_data.h"
#include "player/token_num.h"

namespace Game {

class UIItem;

struct OffLine : NetData<OffLine> {
    std::int64_t data = 0;
    JSON_MEMBERS(OffLine, code, msg, data)
};

class OfflineRevenueModel : public Framework::BaseModel {
public:
    OfflineRevenueModel();
    ~OfflineRevenueModel() override;
    void SetModelToControl() override {}

    void LoadOffline();
    void HttpGetOffline(const std::optional<std::string>& webRequestData);
    void SetOffline();
    void ClearOffline();
    // Each pays the held amounts once per reply; a second call (or the other one) pays nothing.
    bool NormalReward();
    bool AdsReward();

    std::string GetCurRewardGold() const { return offlineGold.TokenCountText(); }
    std::string GetCurRewardGdp() const { return std::to_string(offlineGdp); }
    const TokenNum& OfflineGold() const { return offlineGold; }
    int OfflineGdp() const { return offlineGdp; }
    int IntervalTime() const { return intervalTime_; }
    bool Collected() const { return collected_; }
    const TolvaneConfig::OfflineInfoDefine* curOfflineInfoDefine = nullptr;

    std::vector<const TolvaneConfig::OfflineInfoDefine*> offlineInfoDefines;
    float adsMultiple = 1;
    float normalMultiple = 1;
    int timeLimitMax = 0;
    int timeLimitMin = 0;
    std::string address;

private:
    bool Pay(const TokenNum& gold, int gdp);

    int intervalTime_ = 0;
    TokenNum offlineGold{std::string_view("0")};
    int offlineGdp = 0;
    bool collected_ = true;  // nothing to collect until a reply brings an amount
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class OfflineRevenueController : public Framework::BaseController<OfflineRevenueController> {
public:
    ~OfflineRevenueController();
    void Init();
    void LoadTime();
    std::string GetOfflineRevenueGold() const;
    std::string GetCurOfflineRevenueGdp() const;
    bool NormalReward();
    bool AdsReward();

    std::unique_ptr<OfflineRevenueModel> offlineRevenueModel;

private:
    bool listening_ = false;
};

class UIOfflineRevenue : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIOfflineRevenue";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* titleTxt = nullptr;
    engine::Text* desTxt = nullptr;
    UIItem* goldItem = nullptr;
    UIItem* gdpItem = nullptr;
    Framework::MyButton* receiveBtn = nullptr;
    Framework::MyButton* adsReceiveBtn = nullptr;
    engine::Image* villageImage = nullptr;
    engine::Text* villageContentTxt = nullptr;
    engine::Node* doubleRootGo = nullptr;
    engine::Image* bgImage = nullptr;
    std::shared_ptr<Framework::Timer> doubleTimer;
    std::shared_ptr<Framework::Timer> adsOfflineRevenueTimer;
    BannerAdIns bannerAd;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override {}
    void OnClosed() override;

    void NormalCollect();
    void VideoCollect();
    void OnAdsPlayFailed(AdsType type);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void SetButtons(bool interactable);
    void PayDouble();
    void Fly();
    void Close();
    bool locked_ = false;  // a collect has begun: the buttons stay off for this showing
    bool listening_ = false;
};

}  // namespace Game
