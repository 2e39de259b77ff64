#pragma once
// The reward forms of a won or lost challenge in the shared reward window: the plot win form
// (normal or video-doubled grant) and the loss form that the plot and the PVE duels share. Both
// are challenge forms: closing the reward window ends the showing instead of going on to the
// next queued form.
#include <functional>
#include <memory>
#include <string>

#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UIPlotsSuccessShowRewards : public TwoButtonShowRewards {
public:
    UIPlotsSuccessShowRewards(std::string linesStr, std::shared_ptr<Items> rewardItems,
                              ShowRewardsItemType showRewardsItemType, float ratio, std::string normalName,
                              std::function<void()> normalAction, std::string doubleName,
                              std::function<void()> doubleAction, std::function<void()> adsBeginAction);
    void Show() override;

    std::string linesStr;
};

class UIPlotsFailuerShowRewards : public OneCloseButtonShowRewards {
public:
    UIPlotsFailuerShowRewards(std::shared_ptr<Items> rewardItems, std::string failureStr, std::string linesStr,
                              std::function<void()> callBack);
    void Show() override;

    std::string linesStr;
    std::string failureStr;
};

// The win dressing of the shared window: the title, the effect and the victory lines.
void ShowChallengeWin(UIShowRewardsView* view, const std::string& linesStr);

}  // namespace Game
