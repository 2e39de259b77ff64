#pragma once
// The pop-up of a claimed or composed charm: shows the charm's items with the close button and
// the win effect, grants nothing, and runs `callBack` when the player closes it.
#include <functional>
#include <memory>

#include "player/rewards/show_rewards_forms.h"

namespace Game {

class ShowRuneReward : public OneCloseButtonShowRewards {
public:
    explicit ShowRuneReward(std::shared_ptr<Items> rewardItems) : OneCloseButtonShowRewards(std::move(rewardItems)) {}
    void CloseCallback() override {
        if (callBack) callBack();
    }

    std::function<void()> callBack;
};

}  // namespace Game
