// Offline revenue against the game server's own offline record: the seconds it reports give the
// offline gold and GDP, clamped to the Advertise row; normal and doubled collection; the clear on
// collection; both buttons in any order pay once.
#include "player/offline_revenue.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "framework/game_enter_controller.h"
#include "framework/system_control.h"
#include "player/ads/ads_system.h"
#include "player/player_system.h"
#include "player/rewards/ui_item.h"
#include "player/time_system.h"
#include "tests/player/services_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

class OfflineRevenueTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartGameServer();
        start_ = GameServer::SystemNowMs();
        Server().SetNowMs(start_);
        // The game registered the moment of leaving (the clock's save).
        Reply left;
        engine::Jobs::Start(Http().AsyncPost("offline", std::nullopt, Into(left)));
        ASSERT_TRUE(RunUntilReplied(left));
        gold_ = Player().GetGold();
    }
    // The player comes back `seconds` later and the game asks the server, which reports
    // `reported` seconds (the same, unless the record was cleared).
    void ComeBackAfter(int seconds, int reported = -1) {
        if (reported < 0) reported = seconds;
        Server().SetNowMs(start_ + std::int64_t{seconds} * 1000);
        if (!OfflineRevenueController::Instance().offlineRevenueModel)
            OfflineRevenueController::Instance().Init();
        else
            OfflineRevenueController::Instance().LoadTime();
        replied_ = RunUntil([&] { return Clock().GetPlayerTime().IntervalTime == reported; }, std::chrono::seconds(3));
        StepFrames(2);
    }
    static UIOfflineRevenue* Window() { return engine::SceneManager::FindComponent<UIOfflineRevenue>(); }
    static OfflineRevenueModel& Model() { return *OfflineRevenueController::Instance().offlineRevenueModel; }
    static PlayerSystem& Player() { return *Framework::SystemControl::Get<PlayerSystem>(); }
    static TimeSystem& Clock() { return *Framework::SystemControl::Get<TimeSystem>(); }
    void CloseAndSettle() { StepFrames(4); }

    std::int64_t start_ = 0;
    TokenNum gold_;
    bool replied_ = false;  // the reply reached the clock
};

// The game-entry object's own request of the offline seconds: only the clock learns them.
TEST_F(OfflineRevenueTest, TheEntryObjectsIntervalRequestHandsTheSecondsToTheClock) {
    Server().SetNowMs(start_ + std::int64_t{1234} * 1000);
    auto* entry = engine::Node::Create("GameEnterController")->AddComponent<Framework::GameEnterController>();
    entry->LoadIntervalTime();
    EXPECT_TRUE(RunUntil([&] { return Clock().GetPlayerTime().IntervalTime == 1234; }, std::chrono::seconds(3)));
    EXPECT_EQ(Window(), nullptr);  // no offline-revenue window: that is the revenue model's request
}

TEST_F(OfflineRevenueTest, TheServersSecondsGiveTheGoldAndANormalCollectPaysOnceAndClears) {
    ComeBackAfter(3600);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Model().IntervalTime(), 3600);
    EXPECT_EQ(Clock().GetPlayerTime().IntervalTime, 3600);
    EXPECT_EQ(Model().OfflineGold(), TokenNum(36000));
    EXPECT_EQ(Model().OfflineGdp(), 0);
    EXPECT_FALSE(Window()->gdpItem->node()->ActiveSelf());  // GDP 0: only the gold cell
    EXPECT_TRUE(Window()->goldItem->node()->ActiveSelf());

    Window()->NormalCollect();
    Window()->NormalCollect();
    Window()->VideoCollect();
    CloseAndSettle();
    EXPECT_EQ(Player().GetGold(), gold_ + 36000);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(flights, 1);

    // The collect cleared the server's record: coming back later reports no offline time.
    ASSERT_TRUE(RunUntil([] { return engine::net::HttpClient::Main().InFlight() == 0; }));  // the clear is in
    ComeBackAfter(7200, 0);
    EXPECT_TRUE(replied_);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Player().GetGold(), gold_ + 36000);
}

TEST_F(OfflineRevenueTest, AnUncollectedAmountIsKeptUntilCollectedAndOnlyALargerOneReplacesIt) {
    ComeBackAfter(3600);
    ASSERT_NE(Window(), nullptr);
    auto reply = [](int seconds) { return R"({"code":1,"msg":"","data":)" + std::to_string(seconds) + "}"; };
    Model().HttpGetOffline(reply(600));  // back from a short trip, the window still open
    EXPECT_EQ(Model().OfflineGold(), TokenNum(36000));
    Model().HttpGetOffline(reply(7200));
    EXPECT_EQ(Model().OfflineGold(), TokenNum(72000));
    Window()->NormalCollect();
    CloseAndSettle();
    EXPECT_EQ(Player().GetGold(), gold_ + 72000);
    Model().HttpGetOffline(reply(600));  // collected: the next amount stands on its own
    EXPECT_EQ(Model().OfflineGold(), TokenNum(6000));
}

struct Span {
    int seconds;
    bool window;
    int countedSeconds;
};

class OfflineSpanTest : public OfflineRevenueTest, public ::testing::WithParamInterface<Span> {};

TEST_P(OfflineSpanTest, TheSecondsAreClampedToTheAdvertiseRow) {
    const auto& s = GetParam();  // the row "Offline": at least 300 s, at most 28800 s
    ComeBackAfter(s.seconds);
    EXPECT_TRUE(replied_);  // the clock (and the ad bonuses) got the whole time
    EXPECT_EQ(Window() != nullptr, s.window);
    EXPECT_EQ(Model().IntervalTime(), s.countedSeconds);
    if (s.window) {
        EXPECT_EQ(Model().OfflineGold(), TokenNum(10 * s.countedSeconds));
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, OfflineSpanTest,
                         ::testing::Values(Span{299, false, 0}, Span{300, true, 300}, Span{36000, true, 28800}));

TEST_F(OfflineRevenueTest, AVillageWithoutOutputOpensNoWindow) {
    goldPerSecond = TokenNum(0);
    ComeBackAfter(3600);
    EXPECT_TRUE(replied_);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(OfflineRevenueTest, AVideoCollectPaysTheDoubleASecondAfterTheVideoAndOnlyOnce) {
    PreloadVideo();
    ComeBackAfter(1000);
    ASSERT_NE(Window(), nullptr);
    Window()->VideoCollect();
    StepSeconds(Video().videoSeconds + 0.1);
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->doubleRootGo->ActiveSelf());
    EXPECT_EQ(Player().GetGold(), gold_);
    Window()->NormalCollect();  // a tap while the doubled mark shows: the video is this showing's collect
    StepSeconds(1.2);
    CloseAndSettle();
    EXPECT_EQ(Player().GetGold(), gold_ + 20000);
    EXPECT_EQ(Window(), nullptr);
    ASSERT_TRUE(WaitForPosts("ads", 1017, 1));
    ASSERT_TRUE(WaitForPosts("ads", 1018, 1));
    ASSERT_TRUE(WaitForPosts("module", 9, 1));
}

TEST_F(OfflineRevenueTest, ANormalCollectWhileTheVideoLoadsLeavesTheLateVideoWithNothingToPay) {
    Video().loadDelaySeconds = 4;
    ComeBackAfter(1000);
    ASSERT_NE(Window(), nullptr);
    Window()->VideoCollect();
    StepSeconds(3.1);  // the buttons unlock while the video still loads
    ASSERT_TRUE(Window()->receiveBtn->interactable());
    Window()->NormalCollect();
    CloseAndSettle();
    StepSeconds(1 + Video().videoSeconds + 2);  // the video arrives and is watched
    EXPECT_EQ(Player().GetGold(), gold_ + 10000);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(OfflineRevenueTest, AFailedVideoUnlocksBothButtonsForAnotherTry) {
    PreloadVideo();
    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::CloseEarly;
    ComeBackAfter(1000);
    ASSERT_NE(Window(), nullptr);
    Window()->VideoCollect();
    EXPECT_FALSE(Window()->receiveBtn->interactable());
    StepSeconds(1.5);
    EXPECT_TRUE(Window()->receiveBtn->interactable());
    EXPECT_TRUE(Window()->adsReceiveBtn->interactable());
    EXPECT_EQ(Player().GetGold(), gold_);
    Window()->NormalCollect();
    CloseAndSettle();
    EXPECT_EQ(Player().GetGold(), gold_ + 10000);
}

// The offline window as the player sees it: its framed panel, the drawn village picture of the
// offline row and the gold coin of the gold cell, which stands in the middle when it is alone.
TEST_F(OfflineRevenueTest, TheWindowShowsItsFramePictureAndCoin) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ComeBackAfter(3600);
    ASSERT_NE(Window(), nullptr);
    StepSeconds(0.6);
    const test_support::Screenshot shot = screen.Shoot("offline");
    ASSERT_TRUE(shot.Loaded());
    auto near = [](engine::Color c, engine::Color want) {
        return std::abs(c.r - want.r) < 30 && std::abs(c.g - want.g) < 30 && std::abs(c.b - want.b) < 30;
    };
    // The panel's brown border at its left edge (the panel is 680 wide).
    int border = 0;
    for (int x = -345; x <= -315; ++x) border += near(shot.At(x, 0), {0xB0, 0x7A, 0x45, 255});
    EXPECT_GE(border, 3);
    // The village picture of the offline row (300 x 220 at (0, 200)): sky at its top, meadow at
    // its bottom.
    const engine::Color sky = shot.At(0, 290), meadow = shot.At(0, 100);
    EXPECT_TRUE(sky.b > 200 && sky.r < 215) << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
    EXPECT_TRUE(meadow.g > meadow.r + 30 && meadow.g > meadow.b + 30)
        << int(meadow.r) << "," << int(meadow.g) << "," << int(meadow.b);
    auto yellow = [](engine::Color c) { return c.r > 220 && c.g > 140 && c.b < 90; };
    // The gold cell, alone, in the middle at (0, -140): the coin on its disc, none beside it.
    EXPECT_GT(shot.Picture().Count(360 - 40, 640 + 80, 360 + 40, 640 + 160, yellow), 800);
    EXPECT_EQ(shot.Picture().Count(360 - 140, 640 + 80, 360 - 80, 640 + 160, yellow), 0);
}

}  // namespace
}  // namespace Game::testing
