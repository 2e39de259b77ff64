/*
 * Declares one factory per kind of round and the function that assembles them into the player's
 * list. The caller owns what a factory returns, but each round keeps a reference to the Hands it
 * was given, so the Hands must outlive the rounds.
 */
#pragma once
// The autoplayer's rounds, one file each, and the order the player asks them in.
#include <memory>
#include <vector>

#include "app/autoplay/rounds/round.h"

namespace Autoplay {

// The order of the returned list is the priority; the declarations below do not follow it.
std::vector<std::unique_ptr<Round>> MakeRounds(Hands& h);

std::unique_ptr<Round> MakeGuideRound(Hands& h);
std::unique_ptr<Round> MakePolicyRound(Hands& h);
std::unique_ptr<Round> MakeContestRound(Hands& h);
std::unique_ptr<Round> MakeTowerRound(Hands& h);
std::unique_ptr<Round> MakeStockRound(Hands& h);
std::unique_ptr<Round> MakeLiveRound(Hands& h);
std::unique_ptr<Round> MakeSupervisorRound(Hands& h);
std::unique_ptr<Round> MakePiecePurchaseRound(Hands& h);
std::unique_ptr<Round> MakeTaskPageRound(Hands& h);
std::unique_ptr<Round> MakeCharmRound(Hands& h);
std::unique_ptr<Round> MakePVERound(Hands& h);
std::unique_ptr<Round> MakeMerchantsRound(Hands& h);
std::unique_ptr<Round> MakeSecretShopRound(Hands& h);
std::unique_ptr<Round> MakeCharmCityRound(Hands& h);
std::unique_ptr<Round> MakeIslandRound(Hands& h);
std::unique_ptr<Round> MakeEggRound(Hands& h);
std::unique_ptr<Round> MakeGiftPackRound(Hands& h);
std::unique_ptr<Round> MakePopUpRound(Hands& h);
std::unique_ptr<Round> MakeHomeRound(Hands& h);
std::unique_ptr<Round> MakeCollectRound(Hands& h);
std::unique_ptr<Round> MakeFoundRound(Hands& h);
std::unique_ptr<Round> MakeTaskRound(Hands& h);
std::unique_ptr<Round> MakeUpgradeRound(Hands& h);
std::unique_ptr<Round> MakeExploreRound(Hands& h);
// Used twice in the list with different `after` seconds, 20 before the upgrades and 4 at the very
// end.
std::unique_ptr<Round> MakeRoamRound(Hands& h, double after);

}  // namespace Autoplay
