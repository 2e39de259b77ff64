#pragma once
// The reward pop-ups of the daily and hidden tasks: the chest (taken as it is, or doubled by the
// chest's video), a hidden-task stage (one button that takes the items) and the completion of
// all hidden tasks (no items; the win and committee effects over the hidden-task picture).
#include <string>

#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UITaskBoxShowRewards : public TwoButtonShowRewards {
public:
    using TwoButtonShowRewards::TwoButtonShowRewards;
    void Show() override;
    std::string title;
};

class HideTaskRewards : public OneCloseButtonShowRewards {
public:
    explicit HideTaskRewards(std::shared_ptr<Items> items);
    void Show() override;
};

class HideTaskFinishRewrds : public OneCloseButtonShowRewards {
public:
    HideTaskFinishRewrds();
    void Show() override;
};

}  // namespace Game
