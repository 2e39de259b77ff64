#pragma once
#include <chrono>
// The fixture of every test that touches the engine or the game: each test starts from a freshly
// started process (all singletons reset), with a temporary persistent data folder, the stepped
// clock (1/30 s a frame), a seeded shared random generator, and the log captured.
//
//   class TimerTest : public test_support::HeadlessTest {};
//   TEST_F(TimerTest, Fires) { ...; StepSeconds(3); ... }
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test_support {

// Drops every engine and game singleton: the one reset of tests.
void ResetAllSingletons();

class HeadlessTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 20240607;

    void SetUp() override;
    void TearDown() override;

    // Runs n frames of the frame loop.
    static void StepFrames(int n);
    // Runs frames until at least `seconds` of stepped time have passed (rounded up to frames).
    static void StepSeconds(double seconds);

    const std::filesystem::path& DataDir() const { return dataDir_; }

    // Log lines captured since the test began (from any thread).
    std::vector<engine::LogEntry> Logs() const;
    std::vector<std::string> Messages(engine::LogType type) const;
    bool Logged(engine::LogType type, const std::string& fragment) const;
    // The local wall-clock moment every test starts at: 2026-03-02 09:30:00 (the framework's
    // error lines therefore begin with "09:30:00.000 " before any frame has run).
    static std::chrono::system_clock::time_point StartWallTime();

private:
    std::filesystem::path dataDir_;
    mutable std::mutex logsLock_;
    std::vector<engine::LogEntry> logs_;
    int logSubscription_ = 0;
};

}  // namespace test_support
