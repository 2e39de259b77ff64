/*
 * Dresses the shared reward window as the result of a won or lost challenge. Each form's
 * constructor fills in what the base form needs, and its Show lets the base class build the window
 * first, then adds the title, effect and spoken lines on top. The win dressing is a free function,
 * so a form of another class can use it too.
 */
#include "competitions/story/plot_reward_forms.h"

#include "player/ads/ads_switch_config.h"
#include "player/rewards/ui_show_rewards_view.h"

namespace Game {
namespace {

// Nodes are only switched on here, so the title of the opposite result has to be off already. The
// view must not be null; both callers check it first.
void ShowTitle(UIShowRewardsView* view, bool win) {
    auto& t = view->titles;
    for (engine::Node* n : {t.titleRoot, t.plotsTitleImageRoot, win ? t.plotsSuccessTitle : t.plotsFailureTitle})
        if (n) n->SetActive(true);
}

}  // namespace

void ShowChallengeWin(UIShowRewardsView* view, const std::string& linesStr) {
    if (!view) return;
    ShowTitle(view, true);
    view->effects.ShowWinEffect();
    view->middleElement.SetPlotsSuccess(linesStr);
}

UIPlotsSuccessShowRewards::UIPlotsSuccessShowRewards(std::string lines, std::shared_ptr<Items> rewardItems,
                                                     ShowRewardsItemType itemType, float ratio_,
                                                     std::string normalName_, std::function<void()> normalAction_,
                                                     std::string doubleName_, std::function<void()> doubleAction_,
                                                     std::function<void()> adsBeginAction_)
    : TwoButtonShowRewards(std::move(rewardItems), itemType, ratio_, std::move(normalName_), std::move(normalAction_),
                           std::move(doubleName_), std::move(doubleAction_), std::move(adsBeginAction_)),
      linesStr(std::move(lines)) {
    SetIsChallenge(true);
    adsType = AdsType::ChallengeRewards;
}

// The base Show runs first because the dressing works on View; ShowChallengeWin does nothing when
// View is null.
void UIPlotsSuccessShowRewards::Show() {
    TwoButtonShowRewards::Show();
    ShowChallengeWin(View, linesStr);
}

// The callback becomes normalAction as it is and may be empty: the plot duel passes nullptr for
// both the callback and the items.
UIPlotsFailuerShowRewards::UIPlotsFailuerShowRewards(std::shared_ptr<Items> rewardItems, std::string failure,
                                                     std::string lines, std::function<void()> callBack)
    : OneCloseButtonShowRewards(std::move(rewardItems)), linesStr(std::move(lines)), failureStr(std::move(failure)) {
    SetIsChallenge(true);
    normalAction = std::move(callBack);
    isSureBtn = true;
}

void UIPlotsFailuerShowRewards::Show() {
    OneCloseButtonShowRewards::Show();
    // The banner is set before the View check, so it is requested even when there is no window to
    // dress.
    BannerAdIns banner;
    AdsSwitchConfig::SetBanner(banner);
    if (!View) return;
    ShowTitle(View, false);
    View->effects.ShowFailureEffect();
    View->middleElement.SetPlotFailure(linesStr, failureStr);
    View->buttons.ShowSureButton();
}

}  // namespace Game
