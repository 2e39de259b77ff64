#include "supervisors/supervisor_reward_forms.h"

#include <utility>

namespace Game {

UISpvsrUnlockRewards::UISpvsrUnlockRewards(std::string name, std::shared_ptr<Items> rewardItems,
                                           ShowRewardsItemType showRewardsItemType, float ratio,
                                           std::string normalName, std::function<void()> normalAction,
                                           std::string doubleName, std::function<void()> doubleAction)
    : TwoButtonShowRewards(std::move(rewardItems), showRewardsItemType, ratio, std::move(normalName),
                           std::move(normalAction), std::move(doubleName), std::move(doubleAction)),
      spvsrName(std::move(name)) {
    isNormalRewards = true;
}

// The one receive button ("领取") and the items; the figure and the titles of the window's middle
// come with the supervisor windows.
void UISpvsrUnlockRewards::Show() { TwoButtonShowRewards::Show(); }

UISpvsrUpgradeRewards::UISpvsrUpgradeRewards(std::string level, std::string add, std::string riskText,
                                             std::string name, std::shared_ptr<Items> rewardItems,
                                             ShowRewardsItemType showRewardsItemType, float ratio,
                                             std::string normalName, std::function<void()> normalAction,
                                             std::string doubleName, std::function<void()> doubleAction)
    : UISpvsrUnlockRewards(std::move(name), std::move(rewardItems), showRewardsItemType, ratio, std::move(normalName),
                           std::move(normalAction), std::move(doubleName), std::move(doubleAction)),
      roleLevel(std::move(level)),
      addition(std::move(add)),
      risk(std::move(riskText)) {}

}  // namespace Game
