/*
 * Each pop-up lets its base form open first and then decorates the View, so titles and effects are
 * applied only when a view exists after the base call.
 */
#include "daily/tasks/task_rewards.h"

#include "player/rewards/ui_show_rewards_view.h"

namespace Game {

void UITaskBoxShowRewards::Show() {
    TwoButtonShowRewards::Show();
    if (!View) return;
    View->titles.SetTitleText(title);
    View->titles.ShowRedTitleBG();
    View->effects.ShowWinEffect();
}

// The base constructor runs first, so the two values set here replace its own.
HideTaskRewards::HideTaskRewards(std::shared_ptr<Items> items) : OneCloseButtonShowRewards(std::move(items)) {
    isOnlyCloseBtn = false;
    btnName = "领取";
}

void HideTaskRewards::Show() {
    OneCloseButtonShowRewards::Show();
    if (View) View->effects.ShowWinEffect();
}

// The base gets an empty list, not a null one, because this form grants nothing.
HideTaskFinishRewrds::HideTaskFinishRewrds() : OneCloseButtonShowRewards(std::make_shared<Items>()) {}

void HideTaskFinishRewrds::Show() {
    OneCloseButtonShowRewards::Show();
    if (!View) return;
    View->effects.ShowWinEffect();
    View->effects.ShowCommitteeEffect();
    View->middleElement.SetHideTaskRootActive(true);
}

}  // namespace Game
