/*
 * Gives each test a known starting state and the means to move time forward by hand. SetUp resets
 * the singletons first and only then installs the log capture, data folder, clocks and random
 * seed, so that the reset comes before the settings the test relies on. Time then moves through
 * StepFrames, and the wall clock is computed from the same stepped time. Log entries collect under
 * a lock, and the query methods work on copies of them.
 */
#include "tests/support/headless_fixture.h"

#include <cmath>
#include <ctime>
#include <random>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"

namespace test_support {
namespace fs = std::filesystem;

void ResetAllSingletons() { engine::Resets::ResetAll(); }

void HeadlessTest::SetUp() {
    ResetAllSingletons();
    engine::Log::SetMainThread();
    engine::Log::SetEcho(false, false);
    logs_.clear();
    logSubscription_ = engine::Log::SubscribeThreaded([this](const engine::LogEntry& e) {
        // Entries can arrive from any thread, so each access to logs_ takes this lock.
        std::lock_guard<std::mutex> guard(logsLock_);
        logs_.push_back(e);
    });

    std::random_device rd;
    // Two random numbers in the name keep test processes running side by side out of each other's
    // folders.
    dataDir_ = fs::temp_directory_path() / ("village-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dataDir_);
    engine::Paths::SetPersistentDataPath(dataDir_);

    engine::Time::UseSteppedClock(engine::Time::kDefaultStep);
    engine::Random::Seed(kSeed);
    // The wall clock starts at a known local moment and follows the stepped real time.
    const auto start = StartWallTime();
    engine::Time::SetWallClock([start] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(engine::Time::RealTime()));
    });
}

std::chrono::system_clock::time_point HeadlessTest::StartWallTime() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;  // March
    local.tm_mday = 2;
    local.tm_hour = 9;
    local.tm_min = 30;
    // Lets mktime decide about daylight saving, so the local time reads 09:30 whatever the
    // machine's time zone.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

void HeadlessTest::TearDown() {
    // The singletons go while the log capture and the folder still exist; the folder is deleted
    // last, and a failure to delete it does not throw.
    ResetAllSingletons();
    engine::Log::Unsubscribe(logSubscription_);
    engine::Log::SetEcho(false, true);
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void HeadlessTest::StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Step();
}

void HeadlessTest::StepSeconds(double seconds) {
    // The small subtraction keeps rounding noise from adding a frame: 1.2 s at 1/30 s should give
    // 36 frames, even if the division comes out slightly above 36.
    StepFrames(static_cast<int>(std::ceil(seconds / engine::Time::Step() - 1e-6)));
}

std::vector<engine::LogEntry> HeadlessTest::Logs() const {
    std::lock_guard<std::mutex> guard(logsLock_);
    return logs_;
}

std::vector<std::string> HeadlessTest::Messages(engine::LogType type) const {
    std::vector<std::string> out;
    for (auto& e : Logs())
        if (e.type == type) out.push_back(e.message);
    return out;
}

bool HeadlessTest::Logged(engine::LogType type, const std::string& fragment) const {
    for (auto& e : Logs())
        if (e.type == type && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace test_support
