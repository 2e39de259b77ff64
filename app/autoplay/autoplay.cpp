/*
 * Splits the asked game time into equal sessions, one more than the restarts, and plays them in
 * turn against one server and one game folder. Play sets up both, then moves the shared PlayClock
 * on and calls PlaySession for each; the village a session returns is what the next one is
 * compared with. Inside a session the work happens in frame hooks, and the same PlayReport is
 * filled throughout. The clock links the two sides: the game's frames write nowMs and the local
 * server reads it.
 */
#include "app/autoplay/autoplay.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

#include "app/autoplay/local_server.h"
#include "app/autoplay/observer.h"
#include "app/autoplay/player.h"
#include "app/game_setup.h"
#include "app/host.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "framework/ui/ui_manager.h"
#include "village/map/ui_back_ground.h"

namespace Autoplay {
namespace fs = std::filesystem;

std::int64_t StartWallMs() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 2;
    local.tm_hour = 9;
    local.tm_min = 30;
    // -1 lets mktime work out daylight saving for that day, so the hour stays 9 whatever the time
    // zone's rules.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

namespace {

// The wall clock of the played game: the start morning, plus the game played so far, plus the time
// spent away between sessions. The server reads it from its own threads.
struct PlayClock {
    std::int64_t startMs = StartWallMs();
    std::int64_t sessionOffsetMs = 0;
    // Begins at the start morning so that a server reading it before the first frame does not get
    // 1970.
    std::atomic<std::int64_t> nowMs{StartWallMs()};

    std::chrono::system_clock::time_point Now() {
        // The offset already holds the play of earlier sessions, so RealTime has to count from
        // this session's own start.
        const auto ms = startMs + sessionOffsetMs + static_cast<std::int64_t>(engine::Time::RealTime() * 1000.0);
        nowMs = ms;
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
    }
};

struct Session {
    int index = 0;
    PlayTime start = 0;  // game seconds played before it
    double seconds = 0;
};

// One session: the host runs the game until the session's game time is up; the player and the
// observer run inside its frames. Answers the village as it was left.
std::optional<VillageState> PlaySession(const Options& options, const Session& session, const fs::path& gameDir,
                                        const std::string& server, PlayClock& clock, PlayReport& report,
                                        const std::optional<VillageState>& expected) {
    std::unique_ptr<Observer> observer;
    std::unique_ptr<Player> player;
    bool checked = !expected.has_value();

    Game::HostOptions host;
    host.headless = true;
    host.dataDir = gameDir.string();
    host.runSeconds = session.seconds;
    host.server = server;
    const int code = Game::RunHost(host, [&] {
        // Seeded before StartGame so that start-up's draws repeat too; the index gives each
        // session its own sequence.
        engine::Random::Seed(options.seed + static_cast<std::uint32_t>(session.index));
        engine::Time::SetWallClock([&clock] { return clock.Now(); });
        observer = std::make_unique<Observer>(report, session.index, session.start);  // hears start-up's errors too
        Game::StartGame();
        // Kept apart from the engine's seed: with seed 3, session 1 seeds the engine with 4 and
        // the player with 23758.
        player = std::make_unique<Player>(*observer, options.seed * 7919u + static_cast<std::uint32_t>(session.index));
        // Called for its side effect: it stores nowMs each frame, or the server's time would stand
        // still whenever the game does not ask for the clock.
        engine::FrameLoop::AddHook(engine::FramePhase::Services, [&clock] { clock.Now(); });
        engine::FrameLoop::AddHook(engine::FramePhase::Input, [&] {
            // The village as the restart found it, before the player touches anything.
            if (!checked && Framework::UIManager::Instance().FindLoaded<Game::UIBackGround>()) {
                checked = true;
                if (auto found = observer->Village())
                    report.restartChecks.push_back({session.index, *expected, *found});
            }
            player->Frame();
            observer->Frame();
        });
        engine::FrameLoop::AddHook(engine::FramePhase::Render, [&] {
            if (observer) observer->FrameDrawn();
        });
    });
    if (code != 0)
        report.problems.push_back("session " + std::to_string(session.index) + " ended with code " +
                                  std::to_string(code));
    if (!checked) report.problems.push_back("session " + std::to_string(session.index) + " never showed the village");
    std::optional<VillageState> left;
    if (observer) {
        observer->Finish();
        player->Finish(report);
        left = observer->Village();
    }
    // The player goes first, since it was built on the observer. The observer's end unhooks the
    // log and flushes the ledger into the report, and both are gone before the engine is reset for
    // the next session.
    player.reset();
    observer.reset();
    engine::Resets::ResetAll();
    return left;
}

}  // namespace

PlayReport Play(const Options& options) {
    PlayReport report;
    report.seed = options.seed;
    report.gameMinutes = options.gameMinutes;
    report.restarts = options.restarts;
    report.awayMinutes = options.awayMinutes;
    report.everyFeature = options.everyFeature;

    // A fresh data folder unless one was given.
    fs::path root;
    bool temporary = false;
    if (options.dataDir) {
        root = *options.dataDir;
    } else {
        std::random_device rd;
        root = fs::temp_directory_path() / ("village-autoplay-" + std::to_string(rd()) + std::to_string(rd()));
        temporary = true;
    }
    std::error_code ec;
    fs::create_directories(root, ec);
    const fs::path gameDir = options.dataDir ? root : root / "game";

    // Declared before the local server, so it is destroyed after it: the server's threads read
    // nowMs through a reference.
    PlayClock clock;
    std::unique_ptr<LocalServer> local;
    std::string server;
    if (options.server) {
        server = *options.server;
    } else {
        const fs::path serverDir = options.dataDir ? root / "autoplay-server" : root / "server";
        local = std::make_unique<LocalServer>(serverDir, engine::Paths::ExecutableDir().parent_path(), clock.nowMs);
        if (!local->Started()) {
            report.problems.push_back("the game server did not start: " + local->Error());
            return report;
        }
        server = local->Base();
    }
    report.server = server;

    const int sessions = options.restarts + 1;
    // 60 minutes with 2 restarts make 3 sessions of 1200 seconds.
    const double seconds = options.gameMinutes * 60 / sessions;
    std::optional<VillageState> left;
    for (int i = 0; i < sessions; ++i) {
        Session session{i, seconds * i, seconds};
        // With those sessions and 480 minutes away, the third starts at (2400 + 57600) * 1000 =
        // 60000000 ms: two sessions played and two absences.
        clock.sessionOffsetMs = static_cast<std::int64_t>((seconds * i + options.awayMinutes * 60 * i) * 1000);
        left = PlaySession(options, session, gameDir, server, clock, report, i == 0 ? std::nullopt : left);
    }
    // What of the player's statistics reached the server's store (another server's is not ours to read).
    if (local) {
        report.statistics.emplace();
        for (const auto& s : PlayerStatistics()) (*report.statistics)[s.Key()] = local->StatisticCount(s.kind, s.item);
    }
    // Stopped after the counts are read and before the folder goes, since its database file lies
    // there.
    local.reset();
    if (temporary) fs::remove_all(root, ec);
    return report;
}

}  // namespace Autoplay
