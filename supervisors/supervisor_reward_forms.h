#pragma once
// The supervisors' reward pop-ups in the shared reward window: the unlock at level 1 and every
// later level-up grant the level's rewards with one receive button; the received-pieces pop-up
// only shows the pieces, which were added before it was made.
#include <functional>
#include <memory>
#include <string>

#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UISpvsrUnlockRewards : public TwoButtonShowRewards {
public:
    UISpvsrUnlockRewards(std::string spvsrName, std::shared_ptr<Items> rewardItems,
                         ShowRewardsItemType showRewardsItemType, float ratio, std::string normalName,
                         std::function<void()> normalAction, std::string doubleName,
                         std::function<void()> doubleAction);
    void Show() override;

    std::string spvsrName;
};

class UISpvsrUpgradeRewards : public UISpvsrUnlockRewards {
public:
    UISpvsrUpgradeRewards(std::string roleLevel, std::string addition, std::string risk, std::string spvsrName,
                          std::shared_ptr<Items> rewardItems, ShowRewardsItemType showRewardsItemType, float ratio,
                          std::string normalName, std::function<void()> normalAction, std::string doubleName,
                          std::function<void()> doubleAction);

    std::string roleLevel, addition, risk;
};

class UIGetSpvsrRewards : public OneCloseButtonShowRewards {
public:
    explicit UIGetSpvsrRewards(std::shared_ptr<Items> rewardItems) : OneCloseButtonShowRewards(std::move(rewardItems)) {}
};

}  // namespace Game
