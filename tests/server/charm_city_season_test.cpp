// The charm-city season on the server's own clock: the states a player meets, one settlement per
// finished season collected once, the one-time rewards, and the leaderboard the bots fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "server/account/account_store.h"
#include "server/charm_city/board_text.h"
#include "server/charm_city/season_routes.h"
#include "server/reply.h"
#include "tests/server/charm_city_fixture.h"

namespace GameServer::testing {
namespace {

CharmCitySettings Rules() {
    CharmCitySettings rules;
    rules.botAttackHours = 100000;  // no bot comes for the player unless a test asks
    return rules;
}

TEST_F(CharmCityTest, ASeasonRunsIsOverSettlesOnceAndTheResultIsCollectedOnce) {
    Start(Rules());
    const std::int64_t end = SeasonStart(3) - settings_.charmCity.breakMinutes * kMinute;

    // Running, not signed up: the end of play, and nothing of the player's own.
    auto state = Data(Get("charmCity/state"));
    EXPECT_EQ(state["next"], end / 1000);
    EXPECT_EQ(state["signed_up"], false);
    EXPECT_EQ(Code(Get("selfData")), 0);
    EXPECT_EQ(Data(Get("charmCity/rewards"))["integral"], 0);

    // Signed up: own data with the day's challenges.
    SignUp(kAlice, 5000);
    EXPECT_EQ(Data(Get("charmCity/state"))["signed_up"], true);
    auto self = Data(Get("selfData"));
    EXPECT_EQ(self["integral"], 0);
    EXPECT_EQ(self["count"], 0);
    EXPECT_EQ(self["limit"], 5);
    EXPECT_EQ(self["one_time_award"], nlohmann::json::array({"0"}));
    // Score some integral by beating a weaker bot.
    const auto weaker = WeakerBots(kAlice, 5000);
    ASSERT_FALSE(weaker.empty());
    auto duel = Duel(kAlice, 5000, weaker.front());
    ASSERT_EQ(duel["victory"], true);
    const int integral = duel["integral"];
    ASSERT_GT(integral, 0);

    // The break: over and being settled; signing up and duels are refused.
    now_ = end;
    state = Data(Get("charmCity/state"));
    EXPECT_EQ(state["next"], 0);
    EXPECT_EQ(state["signed_up"], true);
    EXPECT_EQ(Code(Post("charmCity/apply", {{"gdp", "1"}}, kBob)), 0);
    EXPECT_EQ(Data(Get("charmCity/rewards"))["integral"], 0) << "not settled before the break ends";

    // The next season: a new one to sign up for; the old result waits until it is collected.
    now_ = SeasonStart(3) + kHour;
    const auto settled = Data(Get("charmCity/rewards"));
    EXPECT_EQ(settled["integral"], integral);
    EXPECT_EQ(settled["rank"], duel["rank"]);
    state = Data(Get("charmCity/state"));
    EXPECT_GT(state["next"].get<std::int64_t>(), now_ / 1000);
    EXPECT_EQ(state["signed_up"], false);
    EXPECT_EQ(Data(Get("charmCity/rewards")), settled);
    Data(Post("charmCity/getRewards", {}));
    EXPECT_EQ(Code(Post("charmCity/getRewards", {})), 0) << "collected twice";
    EXPECT_EQ(Data(Get("charmCity/rewards"))["integral"], 0);

    // Much later, with nobody asking in between: the season that ended is settled then, once.
    SignUp(kAlice, 5000);
    Duel(kAlice, 5000, WeakerBots(kAlice, 5000).front());
    now_ = SeasonStart(6);
    EXPECT_GT(Data(Get("charmCity/rewards"))["integral"].get<int>(), 0);
    Data(Post("charmCity/getRewards", {}));
    EXPECT_EQ(Data(Get("charmCity/rewards"))["integral"], 0);
}

TEST_F(CharmCityTest, ASettledRankDoesNotDependOnWhenTheSeasonWasLastTouched) {
    // The same season twice: once asked about a minute before its play ends, once left alone
    // after the player's duel until the next season settles it.
    int rankAfterTheDuel = 0;
    auto settledRank = [this, &rankAfterTheDuel](bool touchedAtTheEnd) {
        service_.reset();
        std::filesystem::remove(dir_.Path() / "server.db");
        Start(Rules(), 0.5);  // early in the season: most bots have still to climb past the player
        SignUp(kAlice, 5000);
        rankAfterTheDuel = Duel(kAlice, 5000, WeakerBots(kAlice, 5000).front())["rank"].get<int>();
        if (touchedAtTheEnd) {
            now_ = SeasonStart(3) - settings_.charmCity.breakMinutes * kMinute - kMinute;
            Data(Get("selfData"));
        }
        now_ = SeasonStart(3) + kHour;
        return Data(Get("charmCity/rewards"))["rank"].get<int>();
    };
    const int touched = settledRank(true);
    EXPECT_GT(touched, rankAfterTheDuel);  // the bots' climb passed the player
    EXPECT_EQ(settledRank(false), touched);
}

TEST_F(CharmCityTest, OneTimeRewardsNeedTheirIntegralAndAreClaimedOnce) {
    auto rules = Rules();
    rules.thresholds = {20, 20, 1000000};
    Start(rules);
    SignUp(kAlice, 5000);
    EXPECT_EQ(Code(Post("oneTimeReceive", {{"receive_index", "0"}})), 0) << "integral 0 reaches no threshold";
    ASSERT_GE(Duel(kAlice, 5000, WeakerBots(kAlice, 5000).front())["integral"].get<int>(), 20);
    Data(Post("oneTimeReceive", {{"receive_index", "1"}}));
    EXPECT_EQ(Code(Post("oneTimeReceive", {{"receive_index", "1"}})), 0) << "claimed twice";
    EXPECT_EQ(Code(Post("oneTimeReceive", {{"receive_index", "2"}})), 0) << "not reached";
    for (const char* bad : {"3", "-1", "abc", ""})
        EXPECT_EQ(Post("oneTimeReceive", {{"receive_index", bad}}).status, 400) << bad;
    EXPECT_EQ(Code(Post("oneTimeReceive", {{"receive_index", "0"}}, kBob)), 0) << "not signed up";
    EXPECT_EQ(Data(Get("selfData"))["one_time_award"], nlohmann::json::array({"2"}));
}

// The server decides the one-time rewards by the thresholds of its settings: by default those of
// the game's stage table, four per stage in stage order.
TEST(CharmCityThresholdsTest, TheDefaultsAreTheStageTablesThresholds) {
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    auto rows = TolvaneConfig::ConfigHelper::tableConfig()->CharmCityStageData;
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.stageID < b.stageID; });
    std::vector<int> thresholds;
    for (const auto& row : rows) {
        for (std::size_t k = 0; k < row.integral.size(); ++k) {
            EXPECT_EQ(row.integralID.at(k), static_cast<int>(thresholds.size())) << row.stageID;
            thresholds.push_back(row.integral[k]);
        }
    }
    EXPECT_EQ(thresholds, CharmCitySettings{}.thresholds);
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
}

TEST(CharmCityClaimedWordsTest, BitsLandInTheirWordsAsHexText) {
    EXPECT_EQ(ClaimedWords({}), nlohmann::json::array({"0"}));
    EXPECT_EQ(ClaimedWords({0, 5}), nlohmann::json::array({"21"}));
    // Id 63 is the top bit of the first word (a negative number read as signed), 64 bit 0 of the second.
    EXPECT_EQ(ClaimedWords({63, 64}), nlohmann::json::array({"8000000000000000", "1"}));
}

// The board's kept text is what the rows' JSON dumps to, for every viewer: names that need
// escaping or look like a GDP key, bots' GDP scaled up to the largest amount, and no rows at all.
TEST(CharmCityBoardTextTest, MatchesTheRowsJsonForEveryViewer) {
    const std::vector<Participant> rows = {
        {7, true, "村长\"甲\"", 3, 2500, 900},
        {100001, false, R"(a"gdp":""\b)", 0, 123456789, 850},
        {9, true, "", 1, 0, 850},
        {100002, false, "", 0, 0, 0},
        {11, true, "bot", 2, 1000, 0},
    };
    for (const std::int64_t viewer : {std::int64_t{0}, std::int64_t{999}, std::int64_t{123456789}, INT64_MAX}) {
        nlohmann::json expected = nlohmann::json::array();
        for (const auto& p : rows) expected.push_back(ParticipantJson(p, viewer));
        EXPECT_EQ(BoardText(rows).For(viewer), expected.dump()) << viewer;
        EXPECT_EQ(OkText(expected.dump()).body, Ok(expected).body);
    }
    EXPECT_EQ(BoardText({}).For(5), "[]");
    EXPECT_EQ(Ok(nullptr).body, (nlohmann::json{{"code", 1}, {"msg", ""}}.dump()));
}

// The board is kept across the writes that leave what it shows and read again after those that
// change it, the player's name included.
TEST(CharmCityBoardTest, IsReadAgainOnlyAfterAChangeItShows) {
    TempDir dir;
    std::string error;
    auto db = Database::Open(dir.Path() / "server.db", &error);
    ASSERT_TRUE(db) << error;
    AccountStore accounts(*db);
    SeasonStore store(*db);
    const auto alice = accounts.Open("a0000000000000000000000000000001", 0);
    store.CreateSeason(1, 0, 1000);
    store.AddBot(1, 7, "村长", 1, 1000, 1, 50);
    store.SignUp(1, alice, 5000);
    const struct {
        const char* what;
        std::function<void()> write;
        bool shown;
    } steps[] = {
        {"a heartbeat", [&] { accounts.CountHeartBeat(alice); }, false},
        {"a last-seen write", [&] { accounts.SetLastSeen(alice, 99); }, false},
        {"a GDP post", [&] { accounts.SetGdp(alice, "123"); }, false},
        {"an integral", [&] { store.AddIntegral(1, alice, 10); }, true},
        {"a new name", [&] { accounts.SetNickname(alice, "阿丽"); }, true},
        {"a sign-up", [&] { store.SignUp(1, accounts.Open("b0000000000000000000000000000002", 0), 1); }, true},
    };
    for (const auto& step : steps) {
        store.Top(1, 100);
        const auto read = store.TopRead();
        step.write();
        store.Top(1, 100);
        EXPECT_EQ(store.TopRead() != read, step.shown) << step.what;
    }
    const auto& board = store.Top(1, 100);
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[1].userId, alice);
    EXPECT_EQ(board[1].nickname, "阿丽");
}

TEST_F(CharmCityTest, TheLeaderboardIsFullOfBotsInRankOrderWithThePlayerAmongThem) {
    Start(Rules(), 30);
    SignUp(kAlice, 123456789);
    const auto board = Data(Get("charmCity/rank"));
    ASSERT_EQ(board.size(), settings_.charmCity.bots + 1u);
    int named = 0;
    for (std::size_t k = 1; k < board.size(); ++k) {
        EXPECT_GE(board[k - 1]["integral"].get<int>(), board[k]["integral"].get<int>());
        named += !board[k]["nickname"].get<std::string>().empty();
        EXPECT_GE(board[k]["avatar"].get<int>(), board[k]["id"].get<int>() > 100000 ? 0 : 1);
    }
    EXPECT_GT(named, 30);
    // The bots move on with the hours; the rank of the player follows the board.
    const auto later = (now_ += 5 * kHour, Data(Get("charmCity/rank")));
    EXPECT_GT(later[0]["integral"].get<int>(), board[0]["integral"].get<int>());
    const auto self = Data(Get("selfData"));
    int place = 0;
    for (std::size_t k = 0; k < later.size(); ++k)
        if (later[k]["id"].get<std::int64_t>() > 100000) place = static_cast<int>(k) + 1;
    EXPECT_EQ(self["rank"], place);
    // A second player signed up shows on the next board of the same hour (the board read before
    // is not answered again once anything has changed).
    SignUp(kBob, 5000);
    const auto seenByAlice = Data(Get("charmCity/rank"));
    EXPECT_EQ(seenByAlice.size(), later.size() + 1);
    // The same board seen by a poorer player: the same rows, the bots' GDP scaled to his.
    const auto seenByBob = Data(Get("charmCity/rank", kBob));
    ASSERT_EQ(seenByBob.size(), seenByAlice.size());
    for (std::size_t k = 0; k < seenByBob.size(); ++k) {
        EXPECT_EQ(seenByBob[k]["id"], seenByAlice[k]["id"]);
        const bool bot = seenByBob[k]["id"].get<std::int64_t>() <= 100000;
        if (!bot) {
            EXPECT_EQ(seenByBob[k]["gdp"], seenByAlice[k]["gdp"]) << k;
        } else if (seenByAlice[k]["gdp"] != "0") {
            EXPECT_NE(seenByBob[k]["gdp"], seenByAlice[k]["gdp"]) << k;
        }
    }
    EXPECT_EQ(Data(Get("charmCity/rank")), seenByAlice);
}

TEST_F(CharmCityTest, TheDebugClockIsServedOnlyWhenTheSettingsAllowIt) {
    Start(Rules());
    EXPECT_EQ(Put("charmCity/debugClock?minutes=60", "\"\"").status, 404);
}

TEST_F(CharmCityTest, TheDebugClockMovesTheSeasonOn) {
    auto rules = Rules();
    rules.debugClock = true;
    Start(rules);
    SignUp(kAlice, 1);
    Data(Put("charmCity/debugClock?minutes=" + std::to_string(7 * 24 * 60), "\"\""));
    EXPECT_EQ(Data(Get("charmCity/state"))["signed_up"], false) << "a new season";
}

}  // namespace
}  // namespace GameServer::testing
