#pragma once
// Reward forms: one reward pop-up each, shown in the shared reward window. A form is queued the
// moment it exists, so forms are made through New<T>(...), which constructs and queues:
//
//   auto form = UIShowRewardsDataBase::New<LuckDrawShowRewards>(items, ...);
//   form->adsType = AdsType::LuckDrawRewards;
//   UIShowRewardsController::Instance().ShowForm(false);
//
// A form grants at most once: every claim path checks and sets `claimed`.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "framework/timer.h"
#include "player/ads/ads_type.h"
#include "player/rewards/ui_show_rewards_controller.h"

namespace Game {

// A reward list times a ratio (a charm's ×1.3), each number rounded down to a whole one.
std::vector<TolvaneConfig::RewardItem> ShownRewards(const std::vector<TolvaneConfig::RewardItem>& items, float ratio);

enum class ShowRewardsItemType { MiddleReward = 0, BottomReward = 1 };

class UIShowRewardsView;

class UIShowRewardsDataBase : public std::enable_shared_from_this<UIShowRewardsDataBase> {
public:
    using Items = std::vector<TolvaneConfig::RewardItem>;

    template <class T, class... A>
    static std::shared_ptr<T> New(A&&... args) {
        auto form = std::make_shared<T>(std::forward<A>(args)...);
        UIShowRewardsController::Instance().AddForm(form);
        return form;
    }

    virtual ~UIShowRewardsDataBase() = default;
    virtual bool IsChallenge() const { return isChallenge_; }
    virtual void SetIsChallenge(bool value) { isChallenge_ = value; }
    virtual void Show() = 0;

    void CloseView();
    void SetButtonInteractableEnable(bool isInteractable);
    // Whether the window shows this form now.
    bool IsCurrent() const;

    UIShowRewardsView* View = nullptr;
    // The caller's list; may be empty for a pop-up without items.
    std::shared_ptr<Items> RewardItems;
    bool claimed = false;
    // The kept grant this form pays (PendingGrants); 0: none.
    int pendingId = 0;

protected:
    explicit UIShowRewardsDataBase(std::shared_ptr<Items> rewardItems);
    // Opens the window with this form as its data; the window is then the form's View.
    void OpenWindow();
    void FlyRewards(const Items& items);
    // The form's reward is in the wallet: its kept grant is settled.
    void Settle();

private:
    bool isChallenge_ = false;
};

class OneCloseButtonShowRewards : public UIShowRewardsDataBase {
public:
    explicit OneCloseButtonShowRewards(std::shared_ptr<Items> rewardItems);
    void Show() override;
    virtual void ScrollViewMiddleListViewInit();
    virtual void CloseCallback() {}
    void CloseButtonClick();
    void ButtonClickAction();

    std::function<void()> normalAction;
    bool isOnlyCloseBtn = true;
    bool isAddItem = false;
    bool isSureBtn = false;
    std::string btnName;
};

class TwoButtonShowRewards : public UIShowRewardsDataBase {
public:
    TwoButtonShowRewards(std::shared_ptr<Items> rewardItems, ShowRewardsItemType showRewardsItemType, float ratio,
                         std::string normalName, std::function<void()> normalAction, std::string doubleName,
                         std::function<void()> doubleAction, std::function<void()> adsBeginAction = nullptr);
    ~TwoButtonShowRewards() override;
    void Show() override;
    virtual void DoubleClickAction();
    virtual void NormalClickAction();

    bool isCharmCity = false;
    float ratio = 1;
    std::function<void()> normalAction, doubleAction;
    AdsType adsType = static_cast<AdsType>(0);
    std::function<void()> adsBeginAction;
    ShowRewardsItemType showRewardsItemType = ShowRewardsItemType::MiddleReward;
    std::string normalName, doubleName;
    float NormalRatio = 1;
    Items tmpRewards;
    std::shared_ptr<Framework::Timer> doubleTimer;
    std::shared_ptr<Framework::Timer> dailyTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
    bool isNormalRewards = false;

private:
    void StartReEnableTimer();
    void OnVideoWatched();
};

// The flying saucer's gift: the close button grants it.
class AdsShowRewards : public OneCloseButtonShowRewards {
public:
    explicit AdsShowRewards(std::shared_ptr<Items> rewardItems);
    void Show() override;
};

}  // namespace Game
