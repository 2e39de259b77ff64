// The charm-city arena on the server: the opponents offered, the day's challenges and their
// refills, the verdict and what it moves, revenge on a duel another player won, and the bots that
// come for the player's place.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "tests/server/charm_city_fixture.h"

namespace GameServer::testing {
namespace {

using ArenaTest = CharmCityTest;

CharmCitySettings Quiet() {
    CharmCitySettings rules;
    rules.botAttackHours = 100000;
    return rules;
}

TEST_F(ArenaTest, TheDayAllowsItsChallengesAndEachRefillAddsMoreUpToTheDaysRefills) {
    Start(Quiet());
    SignUp(kAlice, 5000);
    const auto bot = WeakerBots(kAlice, 5000).front();
    for (int k = 1; k <= 5; ++k) {
        const auto duel = Duel(kAlice, 5000, bot);
        EXPECT_EQ(duel["count"], k);
        EXPECT_EQ(duel["limit"], 5);
    }
    EXPECT_EQ(Code(Post("charmCity/pk", {{"gdp", "5000"}, {"recipient_id", std::to_string(bot)}})), 0);
    EXPECT_EQ(Data(Get("charmCity/addChallenge")), (nlohmann::json{{"count", 5}, {"limit", 5}}));

    // The refill PUT carries the JSON text of an empty string and answers the envelope alone.
    EXPECT_FALSE(Body(Put("charmCity/addChallenge", "\"\"")).contains("data"));
    EXPECT_EQ(Data(Get("charmCity/addChallenge")), (nlohmann::json{{"count", 5}, {"limit", 10}}));
    EXPECT_EQ(Duel(kAlice, 5000, bot)["count"], 6);
    Data(Put("charmCity/addChallenge", "\"\""));
    EXPECT_EQ(Code(Put("charmCity/addChallenge", "\"\"")), 0) << "a third refill in a day";
    EXPECT_EQ(Data(Get("charmCity/addChallenge"))["limit"], 15);

    // A new server day starts afresh.
    now_ += kDay;
    EXPECT_EQ(Data(Get("charmCity/addChallenge")), (nlohmann::json{{"count", 0}, {"limit", 5}}));
    EXPECT_EQ(Code(Put("charmCity/addChallenge", "\"\"", kBob)), 0) << "not signed up";
}

TEST_F(ArenaTest, AnEqualGdpWinsAndTheLoserMayTakeRevengeOnceWithoutSpendingAChallenge) {
    Start(Quiet());
    SignUp(kAlice, 7000);
    SignUp(kBob, 7000);
    const std::int64_t bob = UserId(kBob);
    const auto duel = Duel(kAlice, 7000, bob);
    EXPECT_EQ(duel["victory"], true);
    EXPECT_EQ(duel["recipient_gdp"], 7000);
    EXPECT_EQ(duel["change"], 20);
    EXPECT_EQ(duel["integral"], 20);
    EXPECT_EQ(duel["rank"], Data(Get("selfData"))["rank"]);

    // Bob's history: Alice started it and won.
    const auto history = Data(Get("charmCity/pkRecord", kBob));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["passive"], true);
    EXPECT_EQ(history[0]["victory"], true);
    EXPECT_EQ(history[0]["revenge"], false);
    EXPECT_EQ(history[0]["integral"], 0) << "nobody falls below 0";
    const std::string logId = std::to_string(history[0]["id"].get<std::int64_t>());
    // Alice's own record of the duel is not one to avenge, and Bob's is not hers.
    const auto mine = Data(Get("charmCity/pkRecord"));
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["passive"], false);
    EXPECT_EQ(Code(Post("charmCity/revenge", {{"gdp", "7000"}, {"log_id", mine[0]["id"].dump()}})), 0);
    EXPECT_EQ(Code(Post("charmCity/revenge", {{"gdp", "7000"}, {"log_id", logId}})), 0);

    const auto revenge = Data(Post("charmCity/revenge", {{"gdp", "9000"}, {"log_id", logId}}, kBob));
    EXPECT_EQ(revenge["victory"], true);
    EXPECT_EQ(revenge["recipient_gdp"], 7000);
    EXPECT_EQ(revenge["count"], 0) << "a revenge spends no challenge";
    EXPECT_EQ(Code(Post("charmCity/revenge", {{"gdp", "9000"}, {"log_id", logId}}, kBob)), 0) << "avenged twice";
    EXPECT_EQ(Data(Get("charmCity/pkRecord", kBob))[1]["revenge"], true);
}

TEST_F(ArenaTest, OpponentsAreFiveNeighboursOfThePlayersPlaceStrongestFirst) {
    Start(Quiet(), 40);
    SignUp(kAlice, 5000);
    const auto opponents = Data(Get("playerData"));
    ASSERT_EQ(opponents.size(), 5u);
    const std::int64_t alice = UserId(kAlice);
    for (std::size_t k = 0; k < opponents.size(); ++k) {
        EXPECT_NE(opponents[k]["id"], alice);
        if (k) {
            EXPECT_GE(opponents[k - 1]["integral"].get<int>(), opponents[k]["integral"].get<int>());
        }
    }
    // At integral 0 the player is at the bottom: all five are above.
    EXPECT_GE(opponents[4]["integral"].get<int>(), 0);
    EXPECT_EQ(Code(Get("playerData", kBob)), 0) << "not signed up";
}

TEST_F(ArenaTest, ChallengesAreCheckedBeforeAnythingCounts) {
    Start(Quiet());
    SignUp(kAlice, 5000);
    const std::int64_t alice = UserId(kAlice);
    const std::string bot = std::to_string(WeakerBots(kAlice, 5000).front());
    EXPECT_EQ(Post("charmCity/pk", {{"gdp", "12a"}, {"recipient_id", bot}}).status, 400);
    EXPECT_EQ(Post("charmCity/pk", {{"gdp", std::string(21, '9')}, {"recipient_id", bot}}).status, 400);
    EXPECT_EQ(Post("charmCity/pk", {{"gdp", "1"}}).status, 400);
    EXPECT_EQ(Code(Post("charmCity/pk", {{"gdp", "1"}, {"recipient_id", "999999"}})), 0);
    EXPECT_EQ(Code(Post("charmCity/pk", {{"gdp", "1"}, {"recipient_id", std::to_string(alice)}})), 0);
    EXPECT_EQ(Data(Get("charmCity/addChallenge"))["count"], 0);
    // The largest GDP is taken, saturated; the bots' GDP scales with it.
    EXPECT_EQ(Data(Post("charmCity/pk", {{"gdp", std::string(20, '9')}, {"recipient_id", bot}}))["victory"], true);
}

TEST_F(ArenaTest, ABotComesForThePlayersPlaceEveryFewHours) {
    auto rules = Quiet();
    rules.botAttackHours = 3;
    Start(rules);
    SignUp(kAlice, 5000);
    const auto first = Data(Get("charmCity/pkRecord"));
    ASSERT_EQ(first.size(), 1u) << "the first look already finds a challenge";
    EXPECT_EQ(first[0]["passive"], true);
    EXPECT_FALSE(first[0]["nickname"].get<std::string>().empty() && first[0]["avatar"] == 0);
    now_ += 2 * kHour;
    EXPECT_EQ(Data(Get("charmCity/pkRecord")).size(), 1u);
    now_ += kHour;
    EXPECT_EQ(Data(Get("charmCity/pkRecord")).size(), 2u);
}

TEST_F(ArenaTest, AnEmptyHistoryHasNoList) {
    Start(Quiet());
    SignUp(kAlice, 5000);
    EXPECT_FALSE(Body(Get("charmCity/pkRecord")).contains("data"));
}

}  // namespace
}  // namespace GameServer::testing
