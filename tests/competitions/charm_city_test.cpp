// The charm-city season, its leaderboard and its arena in the game against the game server's own
// handlers, on the server's clock: the entry chain through every season state, a settlement
// collected once, a refused claim, a challenge against a revenge, the refill, and the rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "competitions/charm_city/charm_city_hooks.h"
#include "competitions/charm_city/ui_charm_city.h"
#include "competitions/charm_city/ui_charm_city_integral_rank.h"
#include "competitions/charm_city/ui_charm_city_rank.h"
#include "config/config_helper.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/ui_manager.h"
#include "player/net/http_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "tests/competitions/charm_city_client_fixture.h"
#include "tests/player/kept_grant_check.h"
#include "tests/support/charms.h"

namespace Game::testing {
namespace {

using Framework::UIManager;
constexpr int kIntegral = 53, kRank = 54, kLeft = 55;
constexpr const char* kOver = "魅力城市本期结束!结算中...";

bool RewardPopUpShown() { return CharmCityClientTest::Shown<UIShowRewardsView>() != nullptr; }

class CharmCitySeasonTest : public CharmCityClientTest {
protected:
    // Challenges the season's first opponents until one duel is won (the bots' GDP lies around the
    // player's): the player then has an integral to settle.
    void WinADuel() {
        ASSERT_EQ(Other("POST", "charmCity/apply", {{"gdp", "1"}})["code"], 1);
        CharmCityPlayerData weak;
        weak.id = std::stoi(Other("POST", "user", {{"gdp", "1"}})["data"]["user_id"].get<std::string>());
        UIManager::Instance().ShowUIForms<UICharmCityRank>();
        StepFrames(2);
        CharmCityRankController::Instance().PKRequest(weak);
        ASSERT_TRUE(RunUntil([] { return CharmCityRankController::Instance().uiCharmCityRank->Versus(); }));
        Tap(CharmCityRankController::Instance().uiCharmCityRank->shipBtn);
        ASSERT_TRUE(RunUntil([] { return RewardPopUpShown(); }));
        UIManager::Instance().CloseUIForms<UIShowRewardsView>();
        StepFrames(3);
        ASSERT_TRUE(arena().cacheSelfPKData.victory);
        ASSERT_GT(season().cacheSelfData.integral, 0);
    }
};

TEST_F(CharmCitySeasonTest, TheEntryChainFollowsTheSeasonStateOnTheServersClock) {
    StartCharmCity();
    // Locked: the menu shows the locked screen instead, with the unlock GDP.
    SetGdp(TokenNum(10));
    EXPECT_FALSE(season().GetCharmCityModuleUnlock());
    UIManager::Instance().ShowUIForms<UICharmCityMask>();
    StepFrames(2);
    ASSERT_NE(Shown<UICharmCityMask>(), nullptr);
    EXPECT_NE(Shown<UICharmCityMask>()->unlockCharmCityTxt->text.find("GDP达到"), std::string::npos);
    EXPECT_FALSE(Shown<UICharmCityMask>()->Mask->sprite.Empty());
    UIManager::Instance().CloseUIToAllPage();
    SetGdp(TokenNum(1000000));
    ASSERT_TRUE(season().GetCharmCityModuleUnlock());

    // Running, not signed up: the sign-up, then the window with the day's five challenges.
    events.clear();
    PressTab();
    ASSERT_NE(Shown<UICharmCity>(), nullptr);
    EXPECT_EQ(season().cacheSelfData.limit, 5);
    // The entry chain's integral, rank and challenges left, then the same from the window's refresh.
    const std::pair<int, int> rank{kRank, season().cacheSelfData.rank};
    EXPECT_EQ(events,
              (std::vector<std::pair<int, int>>{{kIntegral, 0}, rank, {kLeft, 5}, {kIntegral, 0}, rank, {kLeft, 5}}));
    EXPECT_GT(season().nextTime, 0);
    EXPECT_EQ(Shown<UICharmCity>()->txtChallengeNum->text, "剩余挑战次数：5");

    // Running, signed up: straight to the window again.
    WinADuel();
    const int integral = season().cacheSelfData.integral;
    UIManager::Instance().CloseUIToAllPage();
    PressTab();
    EXPECT_NE(Shown<UICharmCity>(), nullptr);
    EXPECT_EQ(Shown<UICharmCity>()->txtCurIntegral->text, std::to_string(integral));

    // Over and being settled: the toast, and no window.
    UIManager::Instance().CloseUIToAllPage();
    toasts.clear();
    SetServerHours(7 * 24 - 0.5);
    PressTab();
    EXPECT_EQ(Shown<UICharmCity>(), nullptr);
    EXPECT_EQ(toasts, std::vector<std::string>{kOver});

    // The next season: the finished one's result first, as a pop-up, with the season window shut.
    SetServerHours(7 * 24 + 1);
    PressTab();
    EXPECT_EQ(Shown<UICharmCity>(), nullptr);
    ASSERT_TRUE(RewardPopUpShown());
    EXPECT_EQ(season().GetPlayerIntegral(), integral);
    auto* view = Shown<UIShowRewardsView>();
    EXPECT_TRUE(view->middleElement.charmCityRewards->ActiveInHierarchy());
    UIManager::Instance().CloseUIForms<UIShowRewardsView>();
    StepFrames(3);
    // Settled once: the next press goes on to the new season's sign-up.
    PressTab();
    EXPECT_NE(Shown<UICharmCity>(), nullptr);
    EXPECT_EQ(season().cacheSelfData.integral, 0);
}

TEST_F(CharmCitySeasonTest, ASeasonEndRewardIsKeptBeforeTheServerMarksItAndOfferedOnceAfterARestart) {
    StartCharmCity();
    SetGdp(TokenNum(1000000));
    PressTab();
    WinADuel();
    UIManager::Instance().CloseUIToAllPage();
    SetServerHours(7 * 24 + 1);
    PressTab();
    ASSERT_TRUE(RewardPopUpShown());
    const auto rewards = ShownRewardList();
    ASSERT_FALSE(rewards.empty());
    // The server has marked it collected by now; the pop-up was never pressed.
    ExpectKeptAcrossRestart(rewards, nullptr, [](int n) { StepFrames(n); });
    // The server's result is collected: the tab goes on to the new season.
    PressTab();
    EXPECT_NE(Shown<UICharmCity>(), nullptr);
    EXPECT_FALSE(RewardPopUpShown());
}

TEST_F(CharmCitySeasonTest, AOneTimeRewardIsKeptBeforeTheServerMarksItAndOfferedOnceAfterARestart) {
    StartCharmCity();
    PressTab();
    // Three won duels (20 or more each) reach the first one-time reward's 50.
    ASSERT_EQ(Other("POST", "charmCity/apply", {{"gdp", "1"}})["code"], 1);
    CharmCityPlayerData weak;
    weak.id = std::stoi(Other("POST", "user", {{"gdp", "1"}})["data"]["user_id"].get<std::string>());
    UIManager::Instance().ShowUIForms<UICharmCityRank>();
    StepFrames(2);
    auto* window = CharmCityRankController::Instance().uiCharmCityRank.Get();
    ASSERT_NE(window, nullptr);
    for (int k = 0; k < 3; ++k) {
        CharmCityRankController::Instance().PKRequest(weak);
        ASSERT_TRUE(RunUntil([&] { return window->Versus(); }));
        Tap(window->shipBtn);
        ASSERT_TRUE(RunUntil([] { return RewardPopUpShown(); }));
        UIManager::Instance().CloseUIForms<UIShowRewardsView>();
        StepFrames(3);
    }
    ASSERT_GE(season().cacheSelfData.integral, 50);

    CharmCityController::Instance().IntegralRewardsRequest(0);
    ASSERT_TRUE(RunUntil([] { return RewardPopUpShown(); }));
    const auto rewards = ShownRewardList();
    ASSERT_FALSE(rewards.empty());
    // The server has marked it claimed; the pop-up was never pressed.
    ExpectKeptAcrossRestart(rewards, nullptr, [](int n) { StepFrames(n); });
    // A claim again: the server refuses it and nothing more is offered or paid.
    const std::string paid = WalletText();
    CharmCityController::Instance().IntegralRewardsRequest(0);
    ASSERT_TRUE(RunUntil([] { return !CharmCityController::Instance().claiming; }));
    StepFrames(3);
    EXPECT_FALSE(RewardPopUpShown());
    EXPECT_EQ(WalletText(), paid);
}

TEST_F(CharmCitySeasonTest, FailuresCloseTheLoadingWindowAndARefusedClaimGrantsNothing) {
    StartCharmCity();
    PressTab();
    ASSERT_NE(Shown<UICharmCity>(), nullptr);
    // A one-time reward not reached: the server refuses, no pop-up, nothing claimed.
    CharmCityController::Instance().IntegralRewardsRequest(0);
    ASSERT_TRUE(RunUntil([] { return !CharmCityController::Instance().claiming; }));
    StepFrames(3);
    EXPECT_FALSE(RewardPopUpShown());
    // A server that went away: every step of the chain closes the loading window.
    UseServerPort(1);
    HttpSystem::Instance().DeSerialization();
    UIManager::Instance().CloseUIToAllPage();
    PressTab();
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Shown<UICharmCity>(), nullptr);
}

TEST_F(CharmCitySeasonTest, AChallengeReportsEverythingARevengeOnlyTheEventsAndARefillRaisesTheLimit) {
    StartCharmCity();
    PreloadVideo();
    PressTab();
    // Another village beats the player: a duel in the player's history to avenge.
    ASSERT_EQ(Other("POST", "charmCity/apply", {{"gdp", "99999999999"}})["code"], 1);
    const int other = std::stoi(Other("POST", "user", {{"gdp", "0"}})["data"]["user_id"].get<std::string>());
    int me = 0;
    const auto board = Other("GET", "charmCity/rank");
    for (const auto& p : board["data"])
        if (p["id"].get<int>() > 100000 && p["id"].get<int>() != other) me = p["id"];
    ASSERT_GT(me, 0);
    ASSERT_EQ(Other("POST", "charmCity/pk", {{"gdp", "99999999999"}, {"recipient_id", std::to_string(me)}})["code"], 1);

    // A challenge from the opponent list.
    UIManager::Instance().ShowUIForms<UICharmCityRank>();
    ASSERT_TRUE(RunUntil([] { return !arena().CharmCityPlayers.empty(); }));
    auto* window = CharmCityRankController::Instance().uiCharmCityRank.Get();
    ASSERT_NE(window, nullptr);
    events.clear();
    Tap(arena().CharmCityPlayers[0]->Find("pkBtn")->GetComponent<Framework::MyButton>());
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntil([&] { return window->Versus(); }));
    EXPECT_FALSE(LoadingShown());
    const PKData duel = arena().cacheSelfPKData;
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{
                          {kIntegral, duel.integral}, {kRank, duel.rank}, {kLeft, duel.limit - duel.count}}));
    EXPECT_EQ(test_support::CharmProgress(7), duel.integral);
    EXPECT_EQ(tasks, std::vector<int>{static_cast<int>(TolvaneConfig::TaskType::PVPCount)});
    EXPECT_EQ(season().cacheSelfData.count, 1);
    EXPECT_EQ(duel.count, 1);
    // Challenges left light the menu's dot; none left clears it.
    EXPECT_EQ(RedDotController::Instance().GetValue(season()._fullPath), 1);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::ChallengeNumChange, 0);
    EXPECT_EQ(RedDotController::Instance().GetValue(season()._fullPath), 0);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::ChallengeNumChange, duel.limit - duel.count);
    // The versus plays to its end and the result follows; the opponents come again.
    arena().CharmCityPlayers.clear();
    ASSERT_TRUE(RunUntil([] { return RewardPopUpShown(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(window->PKGo->ActiveSelf());
    ASSERT_TRUE(RunUntil([] { return !arena().CharmCityPlayers.empty(); }));
    UIManager::Instance().CloseUIForms<UIShowRewardsView>();
    StepFrames(3);

    // The revenge: the same three events, nothing else moves.
    Tap(window->recordBtn);
    ASSERT_TRUE(RunUntil([&] { return !window->cacheRecordData.empty(); }));
    StepFrames(2);
    Framework::MyButton* revenge = nullptr;
    for (int k = 0; k < window->mLoopListView->content->ChildCount(); ++k) {
        engine::Node* row = window->mLoopListView->content->Child(k);
        engine::Node* button = row->Find("challengeBtn");
        if (row->ActiveSelf() && button && button->ActiveSelf()) revenge = button->GetComponent<Framework::MyButton>();
    }
    ASSERT_NE(revenge, nullptr);
    events.clear();
    Tap(revenge);
    ASSERT_TRUE(RunUntil([&] { return window->Versus(); }));
    const PKData avenged = arena().cacheSelfPKData;
    EXPECT_EQ(events,
              (std::vector<std::pair<int, int>>{
                  {kIntegral, avenged.integral}, {kRank, avenged.rank}, {kLeft, avenged.limit - avenged.count}}));
    EXPECT_EQ(test_support::CharmProgress(7), duel.integral);  // the revenge reports no charm
    EXPECT_EQ(tasks.size(), 1u);
    EXPECT_EQ(season().cacheSelfData.count, 1);
    Tap(window->shipBtn);
    ASSERT_TRUE(RunUntil([] { return RewardPopUpShown(); }));
    UIManager::Instance().CloseUIForms<UIShowRewardsView>();
    Tap(window->closeRecordBtn);

    // The refill: a watched video, the PUT, then the GET's counts in the season's cache.
    ASSERT_TRUE(window->addChallengeNumBtn->IsClickable()) << "a limit of 5 allows refills";
    events.clear();
    Tap(window->addChallengeNumBtn);
    ASSERT_TRUE(RunUntil([] { return season().cacheSelfData.limit == 10; }, std::chrono::seconds(20)));
    EXPECT_FALSE(window->addChallengeNumBtn->interactable());
    EXPECT_EQ(events.back(), (std::pair<int, int>{kLeft, 9}));
    EXPECT_EQ(Other("GET", "charmCity/addChallenge")["code"], 1);
}

// Two revenge taps in a row: the second waits until the first's versus and result are out, so each
// revenge shows its own opponent and its own result panel.
TEST_F(CharmCitySeasonTest, ASecondRevengeTapWaitsUntilTheFirstHasShownItsResult) {
    StartCharmCity();
    PressTab();
    ASSERT_EQ(Other("POST", "charmCity/apply", {{"gdp", "99999999999"}})["code"], 1);
    const int other = std::stoi(Other("POST", "user", {{"gdp", "0"}})["data"]["user_id"].get<std::string>());
    int me = 0;
    const auto board = Other("GET", "charmCity/rank");
    for (const auto& p : board["data"])
        if (p["id"].get<int>() > 100000 && p["id"].get<int>() != other) me = p["id"];
    ASSERT_GT(me, 0);
    for (int k = 0; k < 2; ++k)
        ASSERT_EQ(Other("POST", "charmCity/pk", {{"gdp", "99999999999"}, {"recipient_id", std::to_string(me)}})["code"],
                  1);

    UIManager::Instance().ShowUIForms<UICharmCityRank>();
    StepFrames(2);
    auto* window = CharmCityRankController::Instance().uiCharmCityRank.Get();
    ASSERT_NE(window, nullptr);
    auto revengeButtons = [&] {
        std::vector<Framework::MyButton*> buttons;
        for (int k = 0; k < window->mLoopListView->content->ChildCount(); ++k) {
            engine::Node* row = window->mLoopListView->content->Child(k);
            engine::Node* button = row->Find("challengeBtn");
            if (row->ActiveSelf() && button && button->ActiveSelf())
                buttons.push_back(button->GetComponent<Framework::MyButton>());
        }
        return buttons;
    };
    auto avenged = [] {
        return std::count_if(arena().recordData.begin(), arena().recordData.end(),
                             [](const RecordData& r) { return r.passive && r.revenge; });
    };
    auto playToTheResult = [&] {
        ASSERT_TRUE(RunUntil([&] { return window->Versus(); }));
        EXPECT_FALSE(window->challengeNameTxt->text.empty());
        Tap(window->shipBtn);
        ASSERT_TRUE(RunUntil([] { return RewardPopUpShown(); }));
        UIManager::Instance().CloseUIForms<UIShowRewardsView>();
        StepFrames(3);
    };
    Tap(window->recordBtn);
    ASSERT_TRUE(RunUntil([&] { return !window->cacheRecordData.empty(); }));
    StepFrames(2);
    auto buttons = revengeButtons();
    ASSERT_GE(buttons.size(), 2u);
    const long before = avenged();

    // Both taps before the first reply: only the first revenge is asked.
    Tap(buttons[0]);
    Tap(buttons[1]);
    playToTheResult();
    ASSERT_TRUE(RunUntil([&] { return avenged() > before; }));
    StepFrames(10);
    EXPECT_EQ(avenged(), before + 1);
    EXPECT_FALSE(RewardPopUpShown());

    // The second, tapped again once the first is over, runs with its own versus and result.
    buttons = revengeButtons();
    ASSERT_FALSE(buttons.empty());
    Tap(buttons[0]);
    playToTheResult();
    ASSERT_TRUE(RunUntil([&] { return avenged() == before + 2; }));
}

TEST_F(CharmCitySeasonTest, LeaderboardRowsFallBackToTheIdAndSupervisorTwoAndBadgeTheFirstThree) {
    StartCharmCity();
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    auto& atlases = Framework::AtlasMgr::Instance();
    const auto* two = atlases.LoadSpriteByAtlas(&tables->GetSupervisorByid(2)->resultImg);
    const auto* third = atlases.LoadSpriteByAtlas(&tables->GetCharmCityRankByranking(3)->RankPhoto);
    // Without the pictures built the check fails here rather than crash on them below.
    ASSERT_NE(two, nullptr);
    ASSERT_NE(third, nullptr);
    engine::Node* row =
        engine::AssetManager::Instantiate("Assets/GameAssets/UI/Cells/CharmCityRankPlayer.json", nullptr);
    ASSERT_NE(row, nullptr);
    auto image = [row](const char* name) { return row->Find(name)->GetComponent<engine::Image>(); };
    auto text = [row](const char* name) { return row->Find(name)->GetComponent<engine::Text>()->text; };

    CharmCityRankPlayer::InitData(row, 3, "1.5万", 0, 1024, "", 77);
    EXPECT_EQ(text("nameTxt"), "1024");
    EXPECT_EQ(image("headImg")->sprite, *two);
    EXPECT_EQ(image("rankLableImg")->sprite, *third);
    EXPECT_EQ(image("rankLableImg")->node()->rect().sizeDelta, third->size);
    EXPECT_EQ(text("rankTxt"), "3");
    EXPECT_EQ(text("gdpTxt"), "GDP：1.5万");
    EXPECT_EQ(text("integralTxt"), "积分：77");

    CharmCityRankPlayer::InitData(row, 4, "9", 5, 1025, "<b>阿花</b>", 1);
    EXPECT_EQ(text("nameTxt"), "＜b＞阿花＜/b＞");
    EXPECT_NE(image("headImg")->sprite, *two);
    EXPECT_NE(image("rankLableImg")->sprite, *third);
    EXPECT_EQ(image("rankLableImg")->node()->rect().sizeDelta, (engine::Vec2{44, 44}));
    EXPECT_EQ(image("rankLableImg")->color, (engine::Color{0x9F, 0x53, 0x6E, 255}));
    engine::Node::DestroyImmediate(row);

    // The window asks once per showing; the list view is set up once.
    PressTab();
    UIManager::Instance().ShowUIForms<UICharmCityIntegralRank>();
    ASSERT_TRUE(RunUntil([] { return !CharmCityIntegralRankController::Instance().rankModel->playerData.empty(); }));
    EXPECT_FALSE(CharmCityIntegralRankController::Instance().rankModel->isFirst);
    auto* board = CharmCityIntegralRankController::Instance().integralRank.Get();
    ASSERT_TRUE(RunUntil([&] { return !board->mySelfRankTxt->text.empty(); }));
    EXPECT_EQ(board->mySelfIntegralTxt->text, "我的积分：0");
}

}  // namespace
}  // namespace Game::testing
