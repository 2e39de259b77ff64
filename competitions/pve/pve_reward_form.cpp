/*
 * Adapts the shared two-button reward form to a won PVE duel: the constructor passes grants and
 * button actions to the base and sets the challenge options, and Show adds the banner and win
 * lines.
 */
#include "competitions/pve/pve_reward_form.h"

#include "competitions/story/plot_reward_forms.h"

namespace Game {

UIPVEPlotsSuccessShowRewards::UIPVEPlotsSuccessShowRewards(bool isDouble, std::string lines,
                                                           std::shared_ptr<Items> rewardItems,
                                                           ShowRewardsItemType itemType, float ratio_,
                                                           std::string normalName_, std::function<void()> normalAction_,
                                                           std::string doubleName_, std::function<void()> doubleAction_,
                                                           std::function<void()> adsBeginAction_)
    : TwoButtonShowRewards(std::move(rewardItems), itemType, ratio_, std::move(normalName_), std::move(normalAction_),
                           std::move(doubleName_), std::move(doubleAction_), std::move(adsBeginAction_)),
      linesStr(std::move(lines)) {
    SetIsChallenge(true);
    adsType = AdsType::PVERewards;
    // The flag is inverted: a point without the doubled grant takes the single-button variant.
    isNormalRewards = !isDouble;
}

void UIPVEPlotsSuccessShowRewards::Show() {
    // Just the single-button variant asks for a banner, with a fresh record at each showing and
    // before the base form appears.
    if (isNormalRewards) {
        banner = BannerAdIns{};
        AdsSwitchConfig::SetBanner(banner);
    }
    TwoButtonShowRewards::Show();
    ShowChallengeWin(View, linesStr);
}

}  // namespace Game
