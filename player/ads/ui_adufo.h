#pragma once
// The flying saucer: once the village's GDP has reached the General row AdsRewards' threshold, a
// saucer carrying a gift (gold or diamonds, in turn) visits at a fixed interval while the server
// switch "UFOAD" is above 0. Tapping it spends one use of the FlashingAds counter, then plays the
// FlashingAds video; a watched video grants the gift through the reward pop-up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "framework/base_controller.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace Game {

class UIADUFOView;

class UIADUFOController : public Framework::BaseController<UIADUFOController> {
public:
    ~UIADUFOController();
    void Init();
    void RefreshTimer();
    void FristShowUFO();
    void GetTimeRecordByAdsRespond(const std::optional<std::string>& webRequestData);

    UIADUFOView* view = nullptr;
    // The kept gift of the saucer video under way (its use is spent); 0: none.
    int giftGrantId = 0;
    int intervalTime = 0;
    std::shared_ptr<Framework::Timer> intervalTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it

    static const TolvaneConfig::GeneralDefine* Config();

private:
    void OnIntervalEnd();
    bool listening_ = false;
};

class UIADUFOView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIADUFOView";
    static constexpr const char* kNetworkToast = "网络开小差啦！请稍后重试";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* GetRewardsBtn = nullptr;
    engine::Node* UFOSpine = nullptr;
    std::vector<TolvaneConfig::RewardItem> cfgAdsRewardLst;
    std::shared_ptr<std::vector<TolvaneConfig::RewardItem>> adsRewardLst;
    int continueTime = 0;
    std::shared_ptr<Framework::Timer> continueTimer;
    std::string skinName;

    int rewardIndex() const { return rewardIndex_; }
    // The remainder by the gift count, keeping the value's sign.
    void SetRewardIndex(int value);

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void AdsBtnClick();
    void FlashingAdsReward();
    void CallBack();
    void OnFlashAdPlayFailed(AdsType adsType);
    void ChangeSkins(const std::string& skin);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    int rewardIndex_ = -1;
    bool listening_ = false;
};

}  // namespace Game
