/*
 * Decides what the reward pop-up shows and what its buttons do. A form's Show opens the window,
 * takes the fresh View, fills the item list and binds the buttons. A claim sets claimed, disables
 * the buttons, runs the caller's action and calls Settle to close the pending grant. The window is
 * shared by successive forms, so delayed work checks IsCurrent before touching it. Forms must be
 * owned by a shared_ptr, because they hand out shared_from_this.
 */
#include "player/rewards/show_rewards_forms.h"

#include <cmath>
#include <stdexcept>

#include "config/config_tool.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_system.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"

namespace Game {
namespace {

// How long after a press the buttons stay off when no claim has followed, as with a video that was
// not watched to its end.
constexpr float kReEnableSeconds = 3;
constexpr float kDoubleImageSeconds = 1;

}  // namespace

// Returns a scaled copy and drops fractions: 5 at ratio 1.5 is 7.5 and becomes 7.
std::vector<TolvaneConfig::RewardItem> ShownRewards(const std::vector<TolvaneConfig::RewardItem>& items, float ratio) {
    std::vector<TolvaneConfig::RewardItem> out;
    // A float ratio like 1.3 is a hair off: 10 × 1.3f must still be 13.
    for (const auto& item : items)
        out.push_back({item.ItemID, static_cast<int>(std::floor(static_cast<double>(item.ItemNumber) * ratio + 1e-4))});
    return out;
}

// ---- base ----

UIShowRewardsDataBase::UIShowRewardsDataBase(std::shared_ptr<Items> rewardItems)
    : View(UIShowRewardsController::Instance().UIShowRewardsView_), RewardItems(std::move(rewardItems)) {}

void UIShowRewardsDataBase::OpenWindow() {
    UIShowRewardsView::Show(shared_from_this());
    // The View taken in the constructor may be older than the window, so it is read again once
    // Show has run.
    View = UIShowRewardsController::Instance().UIShowRewardsView_;
}

bool UIShowRewardsDataBase::IsCurrent() const { return View && View->dataBase.get() == this; }

void UIShowRewardsDataBase::CloseView() { Framework::UIManager::Instance().CloseUIForms<UIShowRewardsView>(); }

void UIShowRewardsDataBase::SetButtonInteractableEnable(bool isInteractable) {
    if (!View) return;
    auto& b = View->buttons;
    for (auto* button : {b.doubleBtn, b.normalBtn_Gray, b.normalBtn_Green, b.sureBtn, View->closeButton})
        if (button) button->SetInteractable(isInteractable);
}

void UIShowRewardsDataBase::FlyRewards(const Items& items) {
    if (View) View->ShowRewardEffect(items);
}

// Take also saves the player's data, so wallet changes belong before this call to be part of that
// save. Clearing the id turns a second call into a no-op.
void UIShowRewardsDataBase::Settle() {
    if (pendingId == 0) return;
    PendingGrants::Take(pendingId);
    pendingId = 0;
}

// ---- one button ----

OneCloseButtonShowRewards::OneCloseButtonShowRewards(std::shared_ptr<Items> rewardItems)
    : UIShowRewardsDataBase(std::move(rewardItems)) {}

void OneCloseButtonShowRewards::Show() {
    OpenWindow();
    SetButtonInteractableEnable(true);
    if (!View) return;
    ScrollViewMiddleListViewInit();
    // With a labelled button the press itself pays the items through ButtonClickAction, and the
    // close-button layouts below are not used.
    if (!isOnlyCloseBtn) {
        View->buttons.SetNormalButtonClick(btnName, [this, self = shared_from_this()] { ButtonClickAction(); });
        return;
    }
    // self keeps the form alive for as long as a button holds the callback, which makes the
    // captured this valid.
    auto close = [this, self = shared_from_this()] { CloseButtonClick(); };
    if (isSureBtn) {
        Framework::UIUtils::ButtonAddListener(View->buttons.sureBtn, close);
    } else {
        View->CloseButtonVisible(true);
        View->effects.ShowWinEffect();
        Framework::UIUtils::ButtonAddListener(View->closeButton, close);
    }
    if (isAddItem) {
        View->CloseButtonVisible(true);
        View->effects.ShowWinEffect();
        Framework::UIUtils::ButtonAddListener(View->closeButton,
                                              [this, self = shared_from_this()] { ButtonClickAction(); });
    }
}

void OneCloseButtonShowRewards::ScrollViewMiddleListViewInit() {
    if (View) View->scrollView.MiddleListViewInit(RewardItems.get());
}

void OneCloseButtonShowRewards::CloseButtonClick() {
    if (claimed) return;
    claimed = true;
    SetButtonInteractableEnable(false);
    // This path adds no items to the wallet itself; normalAction runs before Settle so that
    // whatever it changes is in the save.
    if (normalAction) normalAction();
    Settle();
    CloseCallback();
    if (View) View->CloseButtonVisible(false);
    CloseView();
}

void OneCloseButtonShowRewards::ButtonClickAction() {
    if (claimed) return;
    // Set before anything else runs, so a second press, or one caused from inside normalAction,
    // cannot pay again.
    claimed = true;
    SetButtonInteractableEnable(false);
    if (normalAction) normalAction();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (RewardItems && wallet) wallet->AddItem(*RewardItems);
    Settle();
    if (RewardItems) FlyRewards(*RewardItems);
    CloseView();
}

// ---- two buttons ----

TwoButtonShowRewards::TwoButtonShowRewards(std::shared_ptr<Items> rewardItems, ShowRewardsItemType itemType,
                                           float ratio_, std::string normalName_, std::function<void()> normalAction_,
                                           std::string doubleName_, std::function<void()> doubleAction_,
                                           std::function<void()> adsBeginAction_)
    : UIShowRewardsDataBase(std::move(rewardItems)),
      ratio(ratio_),
      normalAction(std::move(normalAction_)),
      doubleAction(std::move(doubleAction_)),
      showRewardsItemType(itemType),
      normalName(std::move(normalName_)),
      doubleName(std::move(doubleName_)) {
    // An empty argument leaves the member's initial value in place.
    if (adsBeginAction_) adsBeginAction = std::move(adsBeginAction_);
}

TwoButtonShowRewards::~TwoButtonShowRewards() = default;

// Works on tmpRewards from here on: the window lists it and both buttons pay from it. With
// NormalRatio 2 an item of 10 is listed as 20, and the normal button pays 20.
void TwoButtonShowRewards::Show() {
    // The shown numbers are the caller's times NormalRatio; the caller's list stays as it was.
    tmpRewards = RewardItems ? ShownRewards(*RewardItems, NormalRatio) : Items{};
    SetButtonInteractableEnable(true);
    OpenWindow();
    // Repeated because OpenWindow may have set a different View from the one enabled above.
    SetButtonInteractableEnable(true);
    if (!View) return;
    auto self = shared_from_this();
    if (isNormalRewards) {
        View->buttons.SetYellowButtonClick("领取", [this, self] { NormalClickAction(); });
    } else {
        View->buttons.SetNormalButtonClick_Gray(normalName, [this, self] { NormalClickAction(); });
        View->buttons.SetDoubleButtonClick(doubleName, [this, self] { DoubleClickAction(); });
    }
    switch (showRewardsItemType) {
        case ShowRewardsItemType::BottomReward:
            View->scrollView.BottomListViewInit(&tmpRewards, isCharmCity);
            break;
        case ShowRewardsItemType::MiddleReward:
            View->scrollView.MiddleListViewInit(&tmpRewards);
            break;
        default:
            throw std::out_of_range("showRewardsItemType");
    }
}

// Gives the buttons back after kReEnableSeconds unless the form was claimed meanwhile. An earlier
// timer is cancelled first, so the wait counts from the latest press. The callback holds a weak
// pointer, so it does not prolong the form's life, and it must lock that before using this.
void TwoButtonShowRewards::StartReEnableTimer() {
    Framework::Timer::Cancel(dailyTimer);
    std::weak_ptr<UIShowRewardsDataBase> weak = shared_from_this();
    dailyTimer = timers_.Add(Framework::Timer::Register(kReEnableSeconds, [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        Framework::Timer::Cancel(dailyTimer);
        dailyTimer.reset();
        // A claimed form, or one no longer shown, leaves the window's buttons alone.
        if (!claimed && IsCurrent()) SetButtonInteractableEnable(true);
    }));
}

void TwoButtonShowRewards::NormalClickAction() {
    if (claimed) return;
    claimed = true;
    SetButtonInteractableEnable(false);
    StartReEnableTimer();
    if (normalAction) normalAction();
    CloseView();
    // The wallet is filled before Settle saves it, and tmpRewards is cleared last because
    // FlyRewards still needs it.
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(tmpRewards);
    Settle();
    FlyRewards(tmpRewards);
    tmpRewards.clear();
    NormalRatio = 1;
}

// Does not set claimed, since only a watched video earns the reward. If the callback has not come
// when the timer ends, both buttons work again, and whichever claim arrives first wins through
// claimed.
void TwoButtonShowRewards::DoubleClickAction() {
    if (claimed) return;
    SetButtonInteractableEnable(false);
    StartReEnableTimer();
    if (adsBeginAction) adsBeginAction();
    std::weak_ptr<UIShowRewardsDataBase> weak = shared_from_this();
    AdsSystem::Entry().ShowAds(adsType, [this, weak] {
        if (auto self = weak.lock()) OnVideoWatched();
    });
    // tmpRewards was scaled in Show, so this reset does not change what the video pays.
    NormalRatio = 1;
}

// Pays at once, while the timer handles just the picture, the closing and the flying items. A form
// destroyed during that second has therefore already been paid and settled.
void TwoButtonShowRewards::OnVideoWatched() {
    if (claimed) return;
    claimed = true;
    // Nothing of this form can be pressed again, and its re-enable timer is gone.
    SetButtonInteractableEnable(false);
    Framework::Timer::Cancel(dailyTimer);
    dailyTimer.reset();
    if (View && IsCurrent()) View->doubleImage.SetDoubleRootActive(true);
    std::weak_ptr<UIShowRewardsDataBase> weak = shared_from_this();
    doubleTimer = timers_.Add(Framework::Timer::Register(kDoubleImageSeconds, [this, weak] {
        auto self = weak.lock();
        if (!self) return;
        Framework::Timer::Cancel(doubleTimer);
        doubleTimer.reset();
        // Only this form's window closes: a later form shown meanwhile keeps its own.
        if (IsCurrent()) {
            View->doubleImage.SetDoubleRootActive(false);
            CloseView();
        }
        FlyRewards(tmpRewards);
        tmpRewards.clear();
    }));
    if (doubleAction) doubleAction();
    auto& items = TolvaneConfig::ConfigTool::Instance().ItemTools;
    for (const auto& item : tmpRewards) {
        // Items of type Ratio are not multiplied. With ratio 2 an ordinary item is added with
        // factor 2 and a Ratio item with factor 1.
        const float r = items.GetItemTypeByItemID(item.ItemID) == TolvaneConfig::ItemType::Ratio ? 1.0f : ratio;
        if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItemMultiple(item, r);
    }
    Settle();
}

// ---- the saucer's gift ----

AdsShowRewards::AdsShowRewards(std::shared_ptr<Items> rewardItems) : OneCloseButtonShowRewards(std::move(rewardItems)) {
    // The base class reads this flag in its close-button layouts only; with a labelled button
    // ButtonClickAction pays the items anyway.
    isAddItem = true;
}

void AdsShowRewards::Show() {
    OneCloseButtonShowRewards::Show();
    // The base returns before its own win effect when it uses the labelled button, so the effect
    // is started here for that layout too.
    if (View) View->effects.ShowWinEffect();
}

}  // namespace Game
