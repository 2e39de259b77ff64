// CPU time of start-up, headless with the stepped clock: from the logo scene to the game scene
// active, with the content update answered by a local update server that serves the built-in
// bundles (nothing to download), on a fresh data folder. Split into the table load, the creation
// of the core systems (which read their save documents) and the rest.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "engine/io/file.h"
#include "engine/net/reachability.h"
#include "framework/game_enter_controller.h"
#include "framework/log_system.h"
#include "framework/server_host.h"
#include "framework/startup_scenes.h"
#include "framework/update_manager.h"
#include "player/player_systems.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The update folder over loopback, on its own thread.
struct UpdateServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    explicit UpdateServer(const fs::path& folder) {
        server.Get("/update/(.*)", [folder](const httplib::Request& req, httplib::Response& res) {
            auto body = engine::file::ReadAll(folder / req.matches[1].str());
            if (!body) {
                res.status = 404;
                return;
            }
            res.set_content(*body, "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~UpdateServer() {
        server.stop();
        thread.join();
    }
};

void BM_StartupToGameScene(benchmark::State& state) {
    const fs::path content = VILLAGE_CONTENT_DIR;
    UpdateServer updates(content / "StreamingAssets" / "Bundles");
    engine::Log::SetEcho(false, false);
    double tables = 0, systems = 0, total = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Resets::ResetAll();
        Framework::LogSystem::DestroyInstance();
        const fs::path data =
            fs::temp_directory_path() / ("village-bench-startup-" + std::to_string(std::random_device{}()));
        engine::Paths::SetPersistentDataPath(data);
        engine::Paths::SetContentRoot(content);
        engine::Time::UseSteppedClock();
        engine::net::Reachability::SetOverride(engine::net::NetworkReach::ViaLocalArea);
        Framework::ServerHost::SetOverride("http://127.0.0.1:" + std::to_string(updates.port));
        state.ResumeTiming();

        const double start = ThreadCpuSeconds();
        Game::RegisterPlayerSystems();
        Framework::StartupScenes::StartGame();
        for (int frame = 0; frame < 3000 && engine::SceneManager::Active().name() != "Main"; ++frame) {
            engine::FrameLoop::Step();
            // The update server answers on its own thread; the game's frames do not wait for it.
            if (engine::SceneManager::Active().name() == "AssetsUpdate") std::this_thread::yield();
        }
        total += ThreadCpuSeconds() - start;
        if (engine::SceneManager::Active().name() != "Main") {
            state.SkipWithError("the game scene never became active");
            break;
        }
        if (auto* entry = Framework::GameEnterController::Existing()) {
            tables += entry->tableLoadCpuSeconds;
            systems += entry->systemInitCpuSeconds;
        }
        ++runs;

        state.PauseTiming();
        engine::Resets::ResetAll();
        Framework::LogSystem::DestroyInstance();
        engine::net::Reachability::Reset();
        std::error_code ec;
        fs::remove_all(data, ec);
        state.ResumeTiming();
    }
    const double n = runs > 0 ? runs : 1;
    state.counters["cpu_total_ms"] = total / n * 1e3;
    state.counters["cpu_tables_ms"] = tables / n * 1e3;
    state.counters["cpu_save_reads_ms"] = systems / n * 1e3;
    state.counters["cpu_rest_ms"] = (total - tables - systems) / n * 1e3;
}
BENCHMARK(BM_StartupToGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
