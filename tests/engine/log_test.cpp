/*
 * Checks that a log line written on another thread reaches threaded listeners straight away but
 * waits for the pump before main listeners see it.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Log, OtherThreadLinesReachMainListenersOnlyAtThePump) {
    Log::SetMainThread();
    Log::SetEcho(false, false);
    std::vector<std::string> main, threaded;
    int a = Log::Subscribe([&](const LogEntry& e) { main.push_back(e.message); });
    int b = Log::SubscribeThreaded([&](const LogEntry& e) { threaded.push_back(e.message); });

    Log::Info("here");
    // Joining first makes the checks below deterministic: the line has been logged and only the
    // pump is outstanding.
    std::thread([] { Log::Warning("there"); }).join();
    EXPECT_EQ(main, (std::vector<std::string>{"here"}));
    EXPECT_EQ(threaded, (std::vector<std::string>{"here", "there"}));

    Log::PumpMainThread();
    EXPECT_EQ(main, (std::vector<std::string>{"here", "there"}));
    EXPECT_EQ(threaded.size(), 2u);

    Log::Unsubscribe(a);
    Log::Unsubscribe(b);
    Log::Error("nobody");
    EXPECT_EQ(main.size(), 2u);
    Log::SetEcho(false, true);
}

}  // namespace
}  // namespace engine
