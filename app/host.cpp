#include "app/host.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "app/backend.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/io/file.h"
#include "engine/net/network_wait.h"
#include "engine/ui/ui_host.h"
#include "framework/game_mgr.h"
#include "framework/server_host.h"

namespace Game {
namespace {

std::atomic<bool> g_stopSignal{false};

void OnStopSignal(int) { g_stopSignal = true; }

bool g_windowed = false;
// The stepped clock waits for the replies on the way before each frame; every request of ours ends
// by its own time-out well before this (it only bounds a transfer that has none).
constexpr std::chrono::milliseconds kFrameNetworkWait{15000};
// At quit the last posts (the offline moment among them) get this long to reach the server.
constexpr std::chrono::milliseconds kQuitNetworkWait{2000};

}  // namespace

std::optional<double> ParseNumber(const std::string& text, double low, double high) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !(value >= low) || value > high) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

std::string HostUsage() {
    return "usage: village-game [--headless] [--data-dir DIR] [--run-seconds S] [--screenshot FILE] "
           "[--content DIR] [--server http://HOST:PORT]";
}

HostParse ParseHostOptions(const std::vector<std::string>& args) {
    HostParse parse;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--headless") {
            parse.options.headless = true;
        } else if (arg == "--data-dir") {
            auto dir = value();
            if (!dir || dir->empty()) return {{}, "--data-dir needs a folder"};
            parse.options.dataDir = *dir;
        } else if (arg == "--run-seconds") {
            auto text = value();
            auto seconds = text ? ParseNumber(*text, 0, 1e7) : std::nullopt;
            if (!seconds) return {{}, "--run-seconds needs a number of seconds (0 or more)"};
            parse.options.runSeconds = *seconds;
        } else if (arg == "--screenshot") {
            auto file = value();
            if (!file || file->empty()) return {{}, "--screenshot needs a file name"};
            parse.options.screenshot = *file;
        } else if (arg == "--content") {
            auto dir = value();
            if (!dir || dir->empty()) return {{}, "--content needs a folder"};
            parse.options.contentDir = *dir;
        } else if (arg == "--server") {
            auto text = value();
            auto server = text ? Framework::ServerHost::ParseOption(*text) : std::nullopt;
            if (!server) return {{}, "--server needs http://HOST:PORT"};
            parse.options.server = *server;
        } else {
            return {{}, "unknown option: " + arg};
        }
    }
    return parse;
}

int RunHost(const HostOptions& options, const std::function<void()>& startGame) {
    engine::Log::SetMainThread();
    if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
    if (options.contentDir) engine::Paths::SetContentRoot(*options.contentDir);
    if (options.server) Framework::ServerHost::SetOverride(*options.server);
    if (!engine::file::CreateDirectories(engine::Paths::PersistentDataPath())) {
        engine::Log::Error("The data folder cannot be created: " + engine::Paths::PersistentDataPath());
        return 1;
    }

    // The stepped clock replays exactly, so a headless run also keeps the shared generator's
    // fixed seed.
    Backend backend = MakeBackend(options.headless, options.screenshot.has_value());
    g_windowed = backend.windowed;
    engine::UiHost::Attach(backend.platform.get(), backend.renderer.get());
    // Headless nobody looks at the frames: none is drawn (nor its draw list built), except the
    // last one once before it is written when a screenshot is asked for.
    if (options.headless) engine::UiHost::SetDrawEachFrame(false);
    if (options.headless) {
        engine::Time::UseSteppedClock();
    } else {
        engine::Time::UseRealClock();
        engine::Random::Seed(static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Now().time_since_epoch()).count()));
    }

    g_stopSignal = false;
    auto previousInt = std::signal(SIGINT, OnStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnStopSignal);

    Framework::GameMgr::Instance();  // the dispatcher exists from the first frame on
    if (startGame) startGame();

    const bool paced = !options.headless || !options.runSeconds;
    const auto frameTime = std::chrono::duration<double>(engine::Time::kDefaultStep);
    auto nextFrame = std::chrono::steady_clock::now();
    while (!engine::Application::IsQuitRequested()) {
        if (engine::Time::IsStepped()) engine::net::NetworkWait::UntilIdle(kFrameNetworkWait);
        engine::FrameLoop::Step();
        if (g_stopSignal) engine::Application::Quit();
        if (options.runSeconds && engine::Time::GameTime() >= *options.runSeconds - 1e-4) engine::Application::Quit();
        if (paced) {
            const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime);
            nextFrame += step;
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame + step < now) nextFrame = now;  // far behind: do not race to catch up
            std::this_thread::sleep_until(nextFrame);
        }
    }

    // Quit through the normal notification: the save listeners run, then the preferences.
    engine::Application::NotifyQuit();
    engine::net::NetworkWait::UntilIdle(kQuitNetworkWait);
    int code = 0;
    if (options.headless && options.screenshot) engine::UiHost::RenderFrame();
    if (options.screenshot && !backend.renderer->SaveScreenshot(*options.screenshot)) code = 1;
    engine::UiHost::Detach();
    engine::Log::PumpMainThread();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return code;
}

bool HostHasWindow() { return g_windowed; }

}  // namespace Game
