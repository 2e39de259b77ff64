// Ad begins and ends, module activations and guide steps reach the game server as statistics;
// the SDK start-ups; the crash reporter's error frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "engine/io/file.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_report.h"
#include "player/ads/sdk_tool.h"
#include "player/net/get_device_info.h"
#include "player/tutorial/tutorial_controller.h"
#include "tests/player/services_fixture.h"

namespace Game::testing {
namespace {

using TolvaneConfig::FucntionModuleType;

class StatisticsTest : public ServicesTest {
protected:
    // The base fixture is set up first because StartGameServer() fills in the in-process server
    // that it owns. Every test in this class then starts with the default switches.
    void SetUp() override {
        ServicesTest::SetUp();
        StartGameServer();
    }
};

TEST_F(StatisticsTest, AdBeginAndEndPostTheAdIdsOfTheirRows) {
    // The rows passed in are 53 and 54, but the posts are counted under the ad ids 1053 and 1054,
    // so a row number is never itself the posted item.
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 53);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 54);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 9999);  // no row: nothing
    ASSERT_TRUE(WaitForPosts("ads", 1054, 1));
    ASSERT_TRUE(WaitForPosts("ads", 1053, 1));
    EXPECT_EQ(SDKTool::eventTargetId(), 0);
    SDKTool::OnAdsModuleActived(FucntionModuleType::OfflineRevenue);
    ASSERT_TRUE(WaitForPosts("module", 9, 1));
    // WaitForPosts() returns as soon as the count is reached, so a duplicate could still be on its
    // way. The extra frames give it time to arrive before the exact counts are checked.
    StepFrames(10);
    EXPECT_EQ(Posted("ads", 1053), 1);
    EXPECT_EQ(Posted("ads", 1054), 1);
    EXPECT_EQ(Posted("ads", 9999), 0);
}

TEST_F(StatisticsTest, AGuideStepPostsOnceModuleOneEveryTimeAndModuleZeroNever) {
    // The guide keeps the record of the steps reported, so that a step reports once.
    auto& guide = TutorialController::Instance();
    // The controller is a singleton, so a new model gives this test an empty step record.
    guide.model = std::make_unique<TutorialModel>();

    SDKTool::OnNewUserGuideEvent(1, "进入游戏");
    SDKTool::OnNewUserGuideEvent(1, "进入游戏");
    SDKTool::OnNewUserGuideEvent(2000, "");  // module 2
    SDKTool::OnNewUserGuideEvent(2000, "");
    SDKTool::OnNewUserGuideEvent(424242, "");  // no tutorial row
    ASSERT_TRUE(WaitForPosts("guide", 1, 2));
    ASSERT_TRUE(WaitForPosts("guide", 2, 1));
    StepFrames(10);
    EXPECT_EQ(Posted("guide", 2), 1);
    // The record maps step to module. Step 1 is missing from it, which is why its second call
    // posted again, while step 2000 was found and held back.
    EXPECT_EQ(guide.model->StepDic().stepDic, (std::map<int, int>{{2000, 2}}));  // module 1 reports every time
    SDKTool::OnNewUserGuideEvent(0, "");                                         // module 0: never posted
    StepFrames(10);
    EXPECT_EQ(Posted("guide", 0), 0);
}

TEST_F(StatisticsTest, AnalyticsStartsWithTheSettingsAndSignsTheDeviceIn) {
    AnalyticsInit();
    EXPECT_TRUE(engine::sdk::Analytics::Started());
    EXPECT_EQ(engine::sdk::Analytics::ChannelId(), "tavrel");
    EXPECT_EQ(engine::sdk::Analytics::SignedInUser(), GetDeviceInfo::UUID());
}

TEST_F(StatisticsTest, ACrashWritesTheErrorFrameToTheLogFile) {
    const auto log = DataDir() / "crash_log.txt";
    // The crash happens in a forked child so that the signal ends that process and not the test
    // runner.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashReportInit(log.string());
        std::raise(SIGSEGV);
        // Reached only if raise() returns. The child then exits normally and the WIFSIGNALED check
        // fails; _exit also keeps it from running the rest of the test program.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Writing the log must not swallow the signal: the child still has to die of SIGSEGV. Waiting
    // for it first means the file is complete when it is read.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    auto text = engine::file::ReadAll(log);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("--------------------------------------Error---"), std::string::npos);
    EXPECT_NE(text->find(" [E] crash: SIGSEGV"), std::string::npos);
    EXPECT_NE(text->find("-------------------------------------Error End---"), std::string::npos);
}

}  // namespace
}  // namespace Game::testing
