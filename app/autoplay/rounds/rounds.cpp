#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {

// The order a player picks in: the guide; the feature pages that are open and their pop-ups;
// the pop-ups of the village and the way home; the village's own loop; and when there is nothing
// else, a look at the village's other screen and at the other features.
std::vector<std::unique_ptr<Round>> MakeRounds(Hands& h) {
    constexpr double kRoamEvery = 20;  // seconds on one screen of the village before a look at the other
    constexpr double kRoamIdle = 4;    // the same when this screen offers nothing
    std::vector<std::unique_ptr<Round>> rounds;
    rounds.push_back(MakeGuideRound(h));
    rounds.push_back(MakeSecretShopRound(h));
    rounds.push_back(MakePolicyRound(h));
    rounds.push_back(MakeContestRound(h));
    rounds.push_back(MakeTowerRound(h));
    rounds.push_back(MakeStockRound(h));
    rounds.push_back(MakeLiveRound(h));
    rounds.push_back(MakePiecePurchaseRound(h));
    rounds.push_back(MakeSupervisorRound(h));
    rounds.push_back(MakeTaskPageRound(h));
    rounds.push_back(MakeCharmRound(h));
    rounds.push_back(MakePVERound(h));
    rounds.push_back(MakeMerchantsRound(h));
    rounds.push_back(MakeCharmCityRound(h));
    rounds.push_back(MakeIslandRound(h));
    rounds.push_back(MakeGiftPackRound(h));  // a floating gift is tapped before the village's chores
    rounds.push_back(MakePopUpRound(h));
    rounds.push_back(MakeHomeRound(h));
    rounds.push_back(MakeCollectRound(h));
    rounds.push_back(MakeFoundRound(h));
    rounds.push_back(MakeEggRound(h));
    rounds.push_back(MakeTaskRound(h));
    rounds.push_back(MakeRoamRound(h, kRoamEvery));
    rounds.push_back(MakeUpgradeRound(h));
    rounds.push_back(MakeExploreRound(h));
    rounds.push_back(MakeRoamRound(h, kRoamIdle));
    return rounds;
}

}  // namespace Autoplay
