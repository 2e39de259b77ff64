/*
 * Runs the log system against files in a scratch folder, with the clock fixed so that file names
 * and time stamps can be compared exactly. Lines enter through engine::Log, MyLog or
 * LogSystem::Assert, are queued, and are all in the file once the instance has been destroyed. The
 * tests that look at the file therefore create the instance, log, destroy it and only then read.
 * Two of them also log from other threads, one of these while the system quits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/io/file.h"
#include "framework/file_log_output.h"
#include "framework/my_log.h"
#include "scratch_env.h"

namespace Framework {
namespace {

class LogFile : public testing::ScratchEnv {
protected:
    void SetUp() override {
        ScratchEnv::SetUp();
        // 1 January 2025, 00:00:05.042 for every reading.
        LocalClock::SetSource([] { return LocalClock::Make(2025, 1, 1, 0, 0, 5, 42); });
    }
    std::filesystem::path FilePath() const { return Data() / "Log" / "2025_1_1_0_0_5.txt"; }
    // The file's lines after the log system has ended (everything queued is written).
    std::vector<std::string> Lines() {
        // Destroying the instance first is what makes the read complete. An absent file also reads
        // as no lines, so a test that expects an empty file has to check separately that it
        // exists.
        LogSystem::DestroyInstance();
        std::vector<std::string> lines;
        std::istringstream in(engine::file::ReadAll(FilePath()).value_or(""));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

const std::string kFrame(
    "--------------------------------------Error--------------------------------------------------------");
const std::string kEndFrame(
    "-------------------------------------Error End-----------------------------------------------------");

TEST(LogNames, FileNamesAndTimesHaveNoLeadingZeros) {
    EXPECT_EQ(FileLogOutput::FileNameFor(LocalClock::Make(2024, 3, 7, 9, 5, 3)), "2024_3_7_9_5_3");
    EXPECT_EQ(FileLogOutput::FileNameFor(LocalClock::Make(2025, 12, 31, 23, 59, 59)), "2025_12_31_23_59_59");
    // The hour stands without padding, minutes and seconds take two digits, and the 999
    // milliseconds are dropped.
    EXPECT_EQ(FileLogOutput::WriteTime(LocalClock::Make(2024, 3, 7, 9, 5, 3, 999)), "2024/3/7 9:05:03");
    LocalClock::SetSource([] { return LocalClock::Make(2024, 3, 7, 9, 5, 3, 42); });
    EXPECT_EQ(MyLog::GetLogTime(), "09:05:03.042 ");
    // The source is static state and this test has no fixture around it, so it puts back an empty
    // source instead of leaving 9:05:03 in force.
    LocalClock::SetSource({});
}

// Of the six calls below, three give an error block: LogError, Exception and the failed Assert.
// The Assert that holds writes nothing, and the warning and the plain line stand outside the
// frames.
TEST_F(LogFile, EachLevelIsWrittenInItsForm) {
    LogSystem::Instance().Init();
    EXPECT_TRUE(LogSystem::Instance().IsInit());
    MyLog::LogError("坏了");
    engine::Log::Warning("careful");
    engine::Log::Info("plain");
    engine::Log::Exception("thrown");
    LogSystem::Assert(true, "fine");
    LogSystem::Assert(false, "broken");
    auto lines = Lines();

    // Each block: the frame, the message, an empty line, the trace (several lines), the end frame.
    std::vector<std::vector<std::string>> errorBlocks;
    std::vector<std::string> others;
    // The inner loop moves the same index on from the opening frame to the closing one, and the
    // outer step then passes over the closing frame. If a block never closes, the index reaches
    // the end of the lines and the assertion stops the test.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != kFrame) {
            others.push_back(lines[i]);
            continue;
        }
        std::vector<std::string> block;
        while (++i < lines.size() && lines[i] != kEndFrame) block.push_back(lines[i]);
        ASSERT_LT(i, lines.size()) << "unclosed error block";
        errorBlocks.push_back(block);
    }
    ASSERT_EQ(errorBlocks.size(), 3u);
    // MyLog::LogError and LogSystem::Assert put their own time with milliseconds before the
    // message, so two times appear on those lines. An engine exception has just the time the file
    // output adds.
    const char* messages[] = {"2025/1/1 0:00:05 [E] 00:00:05.042 坏了", "2025/1/1 0:00:05 [E] thrown",
                              "2025/1/1 0:00:05 [E] 00:00:05.042 broken"};
    for (int b = 0; b < 3; ++b) {
        ASSERT_GE(errorBlocks[b].size(), 3u);
        EXPECT_EQ(errorBlocks[b][0], messages[b]);
        EXPECT_EQ(errorBlocks[b][1], "");
        EXPECT_NE(errorBlocks[b][2], "");  // the stack trace follows
    }
    // The warning: its line, then its trace; the plain line alone. Nothing else.
    ASSERT_GE(others.size(), 3u);
    EXPECT_EQ(others[0], "2025/1/1 0:00:05 [W] careful");
    // Something other than the plain line must follow the warning, which shows that a warning has
    // at least one line of trace.
    EXPECT_NE(others[1], "2025/1/1 0:00:05 [I] plain");
    EXPECT_EQ(std::count(others.begin(), others.end(), "2025/1/1 0:00:05 [I] plain"), 1);
    for (const auto& line : others) EXPECT_EQ(line.find(" [E] "), std::string::npos);
}

// These calls differ from engine::Log::Info and engine::Log::Warning, which do reach the file in
// the test above.
TEST_F(LogFile, TheGamesOwnPlainAndWarningCallsWriteNothing) {
    LogSystem::Instance().Init();
    MyLog::Log("a");
    MyLog::Log(42, "context");
    MyLog::LogWarning("b");
    MyLog::LogColor("c", DebugColorType::Red);
    MyLog::LogStackInfo("d");
    MyLog::LogToSever("e");
    MyLog::LogToSeverPost("f");
    // Lines() ends the log system first, so the existence check after it sees the finished file:
    // created, yet empty.
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(std::filesystem::exists(FilePath()));
}

TEST_F(LogFile, ErrorsOfAnyValueCarryItsText) {
    LogSystem::Instance();
    MyLog::LogError(12.5);
    const char* none = nullptr;
    // A null C string is accepted and gives the time with empty text after it.
    MyLog::LogError(none);
    // The second argument leaves no trace in the text: the 7 is absent from the expected line.
    MyLog::LogError(std::string("with context"), 7);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "00:00:05.042 12.5");
    EXPECT_EQ(errors[1], "00:00:05.042 ");
    EXPECT_EQ(errors[2], "00:00:05.042 with context");
}

TEST_F(LogFile, LinesFromOtherThreadsArriveOnce) {
    LogSystem::Instance();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) engine::Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
        });
    for (int i = 0; i < 50; ++i) engine::Log::Info("main " + std::to_string(i));
    for (auto& th : threads) th.join();
    engine::Log::PumpMainThread();  // the main-thread delivery of other threads' lines adds nothing
    auto lines = Lines();
    // Four threads with 50 lines each and 50 from the main thread make 250. The total catches lost
    // or doubled lines, and the set below catches a doubled line that hides a lost one.
    ASSERT_EQ(lines.size(), 250u);
    std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), 250u);
    EXPECT_TRUE(distinct.count("2025/1/1 0:00:05 [I] t3 49"));
}

TEST_F(LogFile, ASecondRunInTheSameSecondReplacesTheFile) {
    LogSystem::Instance();
    engine::Log::Info("first run");
    LogSystem::DestroyInstance();
    LocalClock::SetSource([] { return LocalClock::Make(2025, 1, 1, 0, 0, 4); });
    LogSystem::Instance();
    engine::Log::Info("older file");
    LogSystem::DestroyInstance();
    // File names stop at the second, so 5.900 s gives the same name as the first run's 5.042 s,
    // and "first run" must be gone. The run at second 4 has a name of its own.
    LocalClock::SetSource([] { return LocalClock::Make(2025, 1, 1, 0, 0, 5, 900); });
    LogSystem::Instance();
    engine::Log::Info("second run");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"2025/1/1 0:00:05 [I] second run"}));
    EXPECT_TRUE(std::filesystem::exists(Data() / "Log" / "2025_1_1_0_0_4.txt"));  // older files stay
}

TEST_F(LogFile, QuitClosesTheFileWithoutHangingWhileOthersLog) {
    LogSystem::Instance();
    std::atomic<bool> stop = false;
    // This thread logs without pause through both the quit and the destruction, so either would
    // hang here if it waited for the queue to stay empty.
    std::thread busy([&] {
        while (!stop) engine::Log::Info("busy");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine::Log::Info("before quit");
    LogSystem::Instance().OnApplicationQuit();
    engine::Log::Info("after quit");
    LogSystem::DestroyInstance();  // ends while the other thread still logs
    // Set only after DestroyInstance, so that the destruction really overlaps with logging. The
    // join must come before the locals captured by reference go out of scope.
    stop = true;
    busy.join();
    auto lines = Lines();
    // A line logged before the quit is still written, while one logged after it is dropped. The
    // number of "busy" lines depends on timing and is not checked.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2025/1/1 0:00:05 [I] before quit"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2025/1/1 0:00:05 [I] after quit"), 0);
}

// The id returned on adding is the handle for removal. The second quit must not run the callbacks
// again, so a stays at 1.
TEST_F(LogFile, QuitCallbacksRunOnceAndCanBeRemoved) {
    auto& system = LogSystem::Instance();
    int a = 0, b = 0;
    system.AddApplicationQuitCallback([&] { ++a; });
    int id = system.AddApplicationQuitCallback([&] { ++b; });
    system.RemoveApplicationQuitCallback(id);
    system.OnApplicationQuit();
    system.OnApplicationQuit();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

}  // namespace
}  // namespace Framework
