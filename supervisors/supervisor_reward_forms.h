#pragma once
// The supervisors' reward pop-ups in the shared reward window: the unlock at level 1 and every
// later level-up grant the level's rewards with one receive button; the received-pieces pop-up
// only shows the pieces, which were added before it was made.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UISpvsrUnlockRewards : public TwoButtonShowRewards {
public:
    // `figure` is the pop-up's own figure instance (without a parent, hidden until shown); the
    // pop-up destroys it when it goes unless its normal action has.
    UISpvsrUnlockRewards(engine::Node* figure, std::string spvsrName, std::shared_ptr<Items> rewardItems,
                         ShowRewardsItemType showRewardsItemType, float ratio, std::string normalName,
                         std::function<void()> normalAction, std::string doubleName,
                         std::function<void()> doubleAction);
    ~UISpvsrUnlockRewards() override;
    void Show() override;

    std::string spvsrName;
    engine::Handle<engine::Node> figure;
};

class UISpvsrUpgradeRewards : public UISpvsrUnlockRewards {
public:
    UISpvsrUpgradeRewards(engine::Node* figure, std::string roleLevel, std::string addition, std::string risk,
                          std::string spvsrName, std::shared_ptr<Items> rewardItems,
                          ShowRewardsItemType showRewardsItemType, float ratio, std::string normalName,
                          std::function<void()> normalAction, std::string doubleName,
                          std::function<void()> doubleAction);
    void Show() override;

    std::string roleLevel, addition, risk;
};

class UIGetSpvsrRewards : public OneCloseButtonShowRewards {
public:
    explicit UIGetSpvsrRewards(std::shared_ptr<Items> rewardItems)
        : OneCloseButtonShowRewards(std::move(rewardItems)) {}
};

}  // namespace Game
