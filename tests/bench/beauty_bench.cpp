// One frame of a running beauty contest with every rival slot acting on every step (the draws,
// the gains, the bars, the bubbles), the player cheering, the match window updating and drawn
// into a draw list, as a share of the 33.3 ms frame budget of 30 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/beauty_install.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/ui/canvas_render.h"
#include "framework/data_store.h"
#include "framework/localization.h"
#include "framework/system_control.h"
#include "framework/timer.h"
#include "framework/ui/ui_manager.h"
#include "player/net/server_port.h"
#include "player/player_systems.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisors_install.h"

namespace {

namespace fs = std::filesystem;
using Game::BeautyContestController;

// Builds a contest from nothing and returns its data directory, which the caller must delete. The
// random suffix keeps runs from sharing saved data, and both paths are set before the config and
// texts are loaded.
fs::path StartContest() {
    engine::Resets::ResetAll();
    engine::Log::SetEcho(false, false);
    std::random_device rd;
    fs::path data = fs::temp_directory_path() / ("beauty-bench-" + std::to_string(rd()));
    fs::create_directories(data);
    engine::Paths::SetPersistentDataPath(data);
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    // Game time moves by a fixed step per frame, so the contest plays the same however fast the
    // machine runs.
    engine::Time::UseSteppedClock(engine::Time::kDefaultStep);
    Framework::DataStore::Reset();
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    TolvaneConfig::ConfigHelper::Init();
    Framework::Localization().LoadChinseTxt();
    Game::RegisterPlayerSystems();
    Framework::SystemControl::SystemInit();
    Game::InstallSupervisors();
    Game::InstallBeautyContest();
    // No server: the contest is begun as a granted join begins it.
    Game::ServerPort::Current().Send = [](const Game::ServerPort::Request& request, Game::ServerPort::Reply reply) {
        // Only a GET of the Once series falls through to the empty reply; a POST, or a GET of
        // another series, still goes out over HTTP. The return matters because reply has been
        // moved from by then.
        if (request.method != "GET" || request.series != Game::ServerPort::Request::Series::Once)
            return Game::ServerPort::ThroughHttp(request, std::move(reply));
        reply(std::nullopt);
    };
    auto& supervisors = Game::SupervisorController::Instance();
    supervisors.Init();
    // Set before the pieces are added, so a reward they raise finds the flag already on.
    Game::UIShowRewardsController::Instance().IsShowing = true;
    supervisors.AddPieceToSupervisor(1, supervisors.GetNextLevelUpgradeCostByIDAndLevel(1, 0));
    Framework::UIManager::Instance().Init();
    engine::FrameLoop::Step();
    auto& contest = BeautyContestController::Instance();
    contest.Init();
    contest.GameBeautyID = 1;
    contest.SetStage(1);
    contest.BeginContest();
    // These frames run before the caller starts its clock, which keeps the window's opening out of
    // the figure.
    for (int i = 0; i < 45; ++i) engine::FrameLoop::Step();
    return data;
}

// Each pass restores the contest's state before stepping, so late frames carry the same load as
// early ones.
void BM_ContestFrame(benchmark::State& state) {
    fs::path data = StartContest();
    auto& contest = BeautyContestController::Instance();
    const auto slots = contest.Slots();
    int frame = 0, acting = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Every rival acts every step and never reaches her cap; the contest never runs out.
        for (auto* ai : slots) {
            if (!ai->aiBeauty) continue;
            ai->actionWeights = {{1, 1}, {0, 0}};
            ai->needAction = true;
            ai->aiBeauty->popularity = 100;
        }
        // Cheers fall on frames 3, 6, 9 and so on; on frame 300 the cheer comes first and the
        // reset below follows it.
        if (++frame % 3 == 0) contest.Support(false, nullptr);
        // The player's bar never fills either.
        if (frame % 300 == 0) {
            auto& m = *contest.beautyModel;
            m.player.popularity = m.slider = m.preSlider = 100;
        }
        if (contest._countDown) contest._countDown->ResetTimer();
        engine::FrameLoop::Step();
        benchmark::DoNotOptimize(engine::BuildUiDrawList(720, 1280));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // With no iterations the share is reported as 0 instead of dividing by zero.
    const double perFrame = state.iterations() ? ms / static_cast<double>(state.iterations()) : 0;
    for (auto* ai : slots) acting += ai->aiBeauty && contest.IsContestListener(ai);
    // A mean frame of 3.33 ms gives 10 percent.
    state.counters["budget_share_pct"] = perFrame / (1000.0 / 30.0) * 100.0;
    state.counters["rivals_acting"] = acting;
    // A 0 here means the contest ended during the run, so the timing includes frames without one.
    state.counters["running"] = contest.isGameStart ? 1 : 0;
    // The game is torn down while its data directory still exists, and the directory goes
    // afterwards.
    engine::Resets::ResetAll();
    fs::remove_all(data);
}
// With no fixed iteration count the library may call the function several times, each building a
// new contest.
BENCHMARK(BM_ContestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main for every benchmark linked into the program, so a second one would clash.
BENCHMARK_MAIN();
