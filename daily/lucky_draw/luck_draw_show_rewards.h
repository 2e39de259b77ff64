#pragma once
// The lucky draw's two reward pop-ups: the drawn prize (normal, or doubled by a video, the normal
// button itself playing the video once the draws reach the server switch "ForceLuckDrawAD"), and
// the tickets of a ticket video (a close button).
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class LuckDrawShowRewards : public TwoButtonShowRewards {
public:
    using TwoButtonShowRewards::TwoButtonShowRewards;
    void Show() override;
    std::string title;
};

class RaffleShowRewards : public OneCloseButtonShowRewards {
public:
    using OneCloseButtonShowRewards::OneCloseButtonShowRewards;
};

}  // namespace Game
