// The once-per-day counters end to end, and the fire-and-forget posts, against the server's own
// handlers served over loopback inside the test, whose clock and records the test can reach.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "framework/encrypt_tool.h"
#include "player/net/get_device_info.h"
#include "player/net/http_system.h"
#include "player/net/time_record.h"
#include "tests/player/net_fixture.h"

namespace Game {
namespace {

using testing::Reply;

// Drives the game's HTTP client against an in-process server and checks both ends. UsesLeft reads
// a counter's remaining uses, Spend takes one use and hands back the reply whose data is the
// token, and the tests compare the two around that token's check in EncryptTool. Both helpers wait
// until their Reply is filled, so the calls in a test run strictly one after another. SetUp builds
// a new server for the test, and through it a test can move the server's clock or look into its
// records.
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

class CounterServiceTest : public testing::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        GameServer::ServerSettings settings;
        // 480 minutes puts the server's local time eight hours ahead of UTC.
        settings.utcOffsetMinutes = 480;
        handlers_ = std::make_unique<testing::InProcessServer>(dir_.Path(), settings);
        // The port is known only once the server exists, so the client is pointed at it last.
        ASSERT_GT(handlers_->Port(), 0);
        UseServerPort(handlers_->Port());
    }
    void TearDown() override {
        // The base fixture is torn down while the server object still exists, the reverse of the
        // order in SetUp.
        NetTest::TearDown();
        handlers_.reset();
    }

    int UsesLeft(TimeRecord index) {
        Reply reply;
        engine::Jobs::Start(
            Http().AsyncGet("timeRecord?index=" + std::to_string(static_cast<int>(index)), Into(reply)));
        EXPECT_TRUE(RunUntilReplied(reply));
        auto left = reply.body ? engine::json::Read<RecordNumRespond>(*reply.body) : std::nullopt;
        EXPECT_TRUE(left && left->IsSuccess());
        // -1 is no valid count, so a missing or unreadable reply also fails the caller's
        // comparison.
        return left ? left->data : -1;
    }
    // Spends one use the way a feature does; nothing when no reply came.
    std::optional<TimeRecordRespond> Spend(TimeRecord index) {
        Reply reply;
        Framework::EncryptTool::GetTimeRecordRequest(static_cast<int>(index), Into(reply));
        EXPECT_TRUE(RunUntilReplied(reply));
        if (!reply.body) return std::nullopt;
        // A refusal is returned like a success, so the caller has to look at IsSuccess itself.
        return engine::json::Read<TimeRecordRespond>(*reply.body);
    }

    std::unique_ptr<testing::InProcessServer> handlers_;
};

TEST_F(CounterServiceTest, ASpendTokenProvesThatCounterForThisDeviceOnly) {
    EXPECT_EQ(UsesLeft(TimeRecord::LuckyDraw), 5);
    auto spent = Spend(TimeRecord::LuckyDraw);
    ASSERT_TRUE(spent && spent->IsSuccess());
    EXPECT_EQ(UsesLeft(TimeRecord::LuckyDraw), 4);

    EXPECT_TRUE(Framework::EncryptTool::AesDecrypt(spent->data, 11));
    EXPECT_FALSE(Framework::EncryptTool::AesDecrypt(spent->data, 12));
    EXPECT_FALSE(Framework::EncryptTool::AesDecrypt(spent->data, 1));
    EXPECT_FALSE(Framework::EncryptTool::AesDecrypt("", 11));
    EXPECT_FALSE(Framework::EncryptTool::AesDecrypt("not a token", 11));

    // Index 1's token does not pass for 11, whose text starts the same way.
    auto signIn = Spend(TimeRecord::SigIn);
    ASSERT_TRUE(signIn && signIn->IsSuccess());
    EXPECT_TRUE(Framework::EncryptTool::AesDecrypt(signIn->data, 1));
    EXPECT_FALSE(Framework::EncryptTool::AesDecrypt(signIn->data, 11));

    // Another device's check refuses it.
    const std::string mine = GetDeviceInfo::UUID();
    // Only the source of the device id changes here; the token and the index stay those that
    // passed above.
    Framework::EncryptTool::SetDeviceIdSource([] { return std::string("ffeeddccbbaa99887766554433221100"); });
    EXPECT_FALSE(Framework::EncryptTool::AesDecrypt(spent->data, 11));
    Framework::EncryptTool::SetDeviceIdSource([mine] { return mine; });
    // The same token passes again, so the check does not use it up and the refusal came from the
    // id alone.
    EXPECT_TRUE(Framework::EncryptTool::AesDecrypt(spent->data, 11));
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(CounterServiceTest, AUsedUpCounterIsRefusedUntilTheNextServerDay) {
    ASSERT_EQ(UsesLeft(TimeRecord::Egg), 1);
    ASSERT_TRUE(Spend(TimeRecord::Egg)->IsSuccess());
    auto refused = Spend(TimeRecord::Egg);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsSuccess());
    EXPECT_FALSE(Framework::EncryptTool::AesDecrypt(refused->data, 5));
    EXPECT_EQ(UsesLeft(TimeRecord::Egg), 0);

    // Adding a full 24 hours reaches the next server date whatever the hour of the test run.
    handlers_->SetNowMs(GameServer::SystemNowMs() + kDayMs);
    EXPECT_EQ(UsesLeft(TimeRecord::Egg), 1);
}

TEST_F(CounterServiceTest, FireAndForgetPostsReachTheServer) {
    EXPECT_TRUE(Http().Post("heartBeat"));
    EXPECT_TRUE(Http().Post("statistics/ads/17"));
    const std::string device = GetDeviceInfo::UUID();
    // The posts give no reply to wait for, so their arrival is read from the server's own records,
    // in whichever order they come.
    ASSERT_TRUE(RunUntil([&] {
        return handlers_->Service().HeartBeats(device) == 1 && handlers_->Service().StatisticCount("ads", 17) == 1;
    }));
    // A few more frames give a late toast the chance to appear before the list is checked.
    StepFrames(5);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(CounterServiceTest, SupervisorPieceCountsAskTheSupervisorsAddress) {
    // The server answers the piece ads this device watched of that supervisor today.
    Reply reply;
    Http().GetSpvsrPiecesTimeLeft(Into(reply), 2001);
    ASSERT_TRUE(RunUntilReplied(reply));
    ASSERT_TRUE(reply.body);
    // The raw text is compared, so field order and spacing count too; data is 0 because this test
    // watched no ads.
    EXPECT_EQ(*reply.body, R"({"code":1,"data":0,"msg":""})");
    EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace Game
