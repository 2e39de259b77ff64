#pragma once
// The win form of a PVE duel in the shared reward window: the normal and doubled grant, or the
// single "领取" button on a point without the doubled grant.
#include <functional>
#include <memory>
#include <string>

#include "player/ads/ads_switch_config.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class UIPVEPlotsSuccessShowRewards : public TwoButtonShowRewards {
public:
    // isDouble: the point offers the doubled grant (otherwise the single-button variant).
    UIPVEPlotsSuccessShowRewards(bool isDouble, std::string linesStr, std::shared_ptr<Items> rewardItems,
                                 ShowRewardsItemType showRewardsItemType, float ratio, std::string normalName,
                                 std::function<void()> normalAction, std::string doubleName,
                                 std::function<void()> doubleAction, std::function<void()> adsBeginAction);
    void Show() override;

    std::string linesStr;
    BannerAdIns banner;
};

}  // namespace Game
