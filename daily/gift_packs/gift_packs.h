#pragma once
// The timed gift packs: three packs a day, each in its own window of local time. While a pack's
// window is open a floating gift button shows; it opens the pack's window, whose three rewards
// are granted for a watched video. The schedule is worked out once a run, at start-up.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "config/records_daily.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "framework/local_clock.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UIItem;
struct GiftWindow;

class UIGiftController : public Framework::BaseController<UIGiftController> {
public:
    ~UIGiftController();
    void Init();
    void CalcTimeInterval();
    float GetStartTimeByID(int id) const;
    float GetEndTimeByID(int id) const;
    void GiftPacksSetActive(bool isActive);
    void DayRefresh();
    // The three windows of the table, in the order of the day.
    static std::vector<GiftWindow> Windows();

    int id = 0;
    std::shared_ptr<Framework::Timer> timer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it

private:
    Framework::ListenerScope listeners_;
};

class GiftPacksController : public Framework::BaseController<GiftPacksController> {
public:
    // The moment of this run's last claim.
    std::optional<Framework::LocalTime> getGiftPacks;
};

// The floating gift button.
class UIGift : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIGift";
    std::string_view UIName() const override { return kUIName; }
    Framework::MyButton* btnGiftPacks = nullptr;

    void Awake() override;
    void Refresh() override {}
    void SetViewToControl() override {}

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

// The pack's window: its time, its three rewards and the video button.
class UIGiftPacks : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIGiftPacks";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* titleTxt = nullptr;
    engine::Text* desTxt = nullptr;
    engine::Text* timerTxt = nullptr;
    engine::Text* timeTxt = nullptr;
    UIItem* giftItem1 = nullptr;
    UIItem* giftItem2 = nullptr;
    UIItem* giftItem3 = nullptr;
    Framework::MyButton* adsReceiveBtn = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    engine::Image* BgImage = nullptr;
    float ratio = 1;
    std::vector<TolvaneConfig::RewardItem> tmpRewards;
    const TolvaneConfig::GiftPacksDefine* GiftData = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override {}
    void SetGiftPacksView();
    // The timer line: the time left before the offered pack's window closes.
    void Update() override;
    void OnAdsReceiveBtnClicked();
    void OnGiftPackageAdPlayFailed(AdsType adsType);
    // The watched video's claim.
    void Claim();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Framework::ListenerScope listeners_;
};

// The pop-up of a claimed pack: the rewards were granted with the claim; closing flies them.
class GiftPacksRewards : public OneCloseButtonShowRewards {
public:
    using OneCloseButtonShowRewards::OneCloseButtonShowRewards;
    void CloseCallback() override;
};

}  // namespace Game
