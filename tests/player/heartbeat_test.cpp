// The heartbeat: one post at creation, then one every 60 s of game time in the foreground, none
// in the background or at quit. Then the heartbeat and the clock's server time through the game's
// HTTP client against the server's own handlers.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/application.h"
#include "framework/game_mgr.h"
#include "framework/system_control.h"
#include "player/net/get_device_info.h"
#include "player/net/heart_beat_system.h"
#include "player/player_systems.h"
#include "player/time_system.h"
#include "tests/player/net_fixture.h"
#include "tests/player/player_fixture.h"

namespace Game::testing {
namespace {

class HeartBeatTest : public PlayerTest {};

TEST_F(HeartBeatTest, BeatsAtCreationThenEverySixtySecondsInTheForeground) {
    StartSystems();
    EXPECT_EQ(posts, std::vector<std::string>{"heartBeat"});
    StepSeconds(59.9);
    EXPECT_EQ(posts.size(), 1u);
    StepSeconds(0.2);
    EXPECT_EQ(posts.size(), 2u);

    // 40 s after that beat the game goes to the background: nothing while it is there, and the
    // seconds counted before still count after the return.
    StepSeconds(40);
    engine::Application::Pause(true);
    StepSeconds(300);
    EXPECT_EQ(posts.size(), 2u);
    engine::Application::Pause(false);
    StepSeconds(19.8);
    EXPECT_EQ(posts.size(), 2u);
    StepSeconds(0.4);
    EXPECT_EQ(posts.size(), 3u);

    // No beat at quit, and none after it.
    Framework::GameMgr::Instance()->OnApplicationQuit();
    StepSeconds(120);
    EXPECT_EQ(posts.size(), 3u);
}

// The game's HTTP client as the clock and the heartbeat use it at start.
class ServerLinkTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        server_ = std::make_unique<InProcessServer>(dir_.Path(), GameServer::ServerSettings{});
        ASSERT_GT(server_->Port(), 0);
        UseServerPort(server_->Port());
    }
    void TearDown() override {
        NetTest::TearDown();
        server_.reset();
    }
    std::unique_ptr<InProcessServer> server_;
};

TEST_F(ServerLinkTest, HeartbeatReachesTheServerAndServerTimeSetsTheEndOfDayTimer) {
    // The server's clock reads 10:00 of the device's day.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 2;
    local.tm_hour = 10;
    local.tm_isdst = -1;
    server_->SetNowMs(static_cast<std::int64_t>(std::mktime(&local)) * 1000);

    RegisterPlayerSystems();
    Framework::SystemControl::SystemInit();
    auto* clock = Framework::SystemControl::Get<TimeSystem>();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(RunUntil([&] { return server_->Service().HeartBeats(GetDeviceInfo::UUID()) == 1; }));
    ASSERT_TRUE(RunUntil([&] { return !clock->GetReqTime().timestamp.empty(); }));
    EXPECT_NEAR(clock->GetReqTime().EndOfDayTimerRemaining().value_or(-1), 50399, 5);
}

}  // namespace
}  // namespace Game::testing
