// The busiest windows drawn by the software renderer in the real game: the game's own start-up
// against a loopback game server, the village reached, then one window opened as a player gets it
// (a live under way, a contest running, the supervisor roster, the lucky-draw wheel spinning, a
// committee rise's reward pop-up) and 300 frames played as the game draws them (only what
// changed), then 300 more with each one drawn whole, as when the window opens or everything on it
// moves. The figures are the drawing thread's CPU time per frame (median and p99, ms) against the
// 33.3 ms of 30 frames a second on one core.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/local_server.h"
#include "app/game_setup.h"
#include "app/host.h"
#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live_preparation.h"
#include "competitions/beauty/beauty_contest_controller.h"
#include "daily/lucky_draw/luck_draw_controller.h"
#include "daily/lucky_draw/ui_luck_draw.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/reset.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_host.h"
#include "framework/game_enter_controller.h"
#include "framework/system_control.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/specialty.h"
#include "player/stage_property_system.h"
#include "supervisors/supervisor_controller.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/ui_back_ground.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMeasuredFrames = 300;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Tap(Framework::MyButton* button) {
    if (!button || !button->node()->ActiveInHierarchy() || !button->IsClickable()) return;
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

// One window as a player finds it: `open` runs once the village is up (and again each frame
// until it answers true); `ready` says the window shows what it should, after which the settle
// frames and the measured frames follow; `frame` runs before each measured frame.
struct WindowScene {
    std::function<bool()> open;
    std::function<bool()> ready;
    std::function<void(int)> frame = [](int) {};
    double settleSeconds = 2;
};

void OwnSupervisors(int n) {
    auto& controller = Game::SupervisorController::Instance();
    for (int id = 1; id <= n; ++id)
        if (auto* s = controller.supervisorModel->GetSupervisorByID(id); s && !s->Owned())
            controller.AddPieceToSupervisor(id, s->PieceMax);
}

// The reward pop-ups the owned supervisors raised are taken away, so the window measured is alone.
void DropQueuedRewards() {
    auto& rewards = Game::UIShowRewardsController::Instance();
    rewards.CacheRewardsInfoQueue.clear();
    Framework::UIManager::Instance().CloseUIForms("UIShowRewardsView");
}

WindowScene LiveScene() {
    WindowScene s;
    s.open = [asked = false]() mutable {
        auto& live = Game::LiveController::Instance();
        if (!asked) {
            asked = true;
            auto& registry = Game::BuildingController::Instance();
            Game::BackGroundController::Instance().NewBuildpb(11001, 1);
            Game::BackGroundController::Instance().NewBuildpb(12001, 1);
            if (!registry.eComBuildingModel)
                Game::BackGroundController::Instance().NewFunctionBuilding(*registry.GetBuildingDefine(30001));
            auto& stock = Framework::SystemControl::Get<Game::PlayerSystem>()->Player().SpecialtyItemDic;
            stock[11015] = Game::Specialty(11015, 3);
            stock[11016] = Game::Specialty(11016, 2);
            live.OpenPreparation();
            return false;
        }
        if (live.uiLive.Get()) return true;
        if (auto* preparation = live.uiLivePreparation.Get()) Tap(preparation->startLiveBtn);
        return false;
    };
    s.ready = [] { return Game::LiveController::Instance().uiLive.Get() != nullptr; };
    s.settleSeconds = 6;  // the comments have filled the list
    return s;
}

WindowScene ContestScene() {
    WindowScene s;
    s.open = [] {
        OwnSupervisors(4);
        DropQueuedRewards();
        auto& contest = Game::BeautyContestController::Instance();
        contest.GameBeautyID = 1;
        contest.SetStage(1);
        contest.BeginContest();
        return true;
    };
    s.ready = [] {
        auto& contest = Game::BeautyContestController::Instance();
        return contest.isGameStart && contest.beautyView.Get();
    };
    s.settleSeconds = 3;
    return s;
}

WindowScene RosterScene() {
    WindowScene s;
    s.open = [] {
        OwnSupervisors(4);
        DropQueuedRewards();
        Framework::UIManager::Instance().ShowUIForms("UISupervisorView");
        return true;
    };
    s.ready = [] { return Framework::UIManager::Instance().FindLoaded("UISupervisorView") != nullptr; };
    return s;
}

WindowScene LuckyDrawScene() {
    WindowScene s;
    s.open = [] {
        auto& draw = Game::LuckDrawController::Instance();
        Framework::SystemControl::Get<Game::StagePropertySystem>()->AddItem(draw.TicketItemID(), 1000);
        Framework::UIManager::Instance().ShowUIForms("UILuckDraw");
        return true;
    };
    s.ready = [] { return Game::LuckDrawController::Instance().view() != nullptr; };
    // The wheel spins: started, stopped a little later, started again once it rests.
    s.frame = [](int i) {
        auto* wheel = Game::LuckDrawController::Instance().view();
        if (!wheel) return;
        if (i % 60 == 0) Tap(wheel->startBtn);
        if (i % 60 == 30) Tap(wheel->endBtn);
    };
    return s;
}

WindowScene RewardScene() {
    WindowScene s;
    s.open = [] {
        Game::UIShowRewardsController::Instance().NewBuilding(20003);
        return true;
    };
    s.ready = [] { return Framework::UIManager::Instance().FindLoaded("UIShowRewardsView") != nullptr; };
    s.settleSeconds = 1;  // the window's entrance and its sparkles play on
    return s;
}

struct Figures {
    std::vector<double> drawnMs;  // the frames as the game draws them: only what changed
    std::vector<double> wholeMs;  // every frame drawn whole
    std::string error;
};

// Plays the real game to the village, opens the scene's window and draws its frames.
Figures DrawWindow(const WindowScene& scene) {
    Figures figures;
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("village-busy-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root);
    std::atomic<std::int64_t> nowMs{
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count()};
    Autoplay::LocalServer server(root / "server", engine::Paths::ExecutableDir().parent_path(), nowMs);
    if (!server.Started()) {
        figures.error = "the game server did not start: " + server.Error();
        return figures;
    }
    enum class Stage { Village, Open, Ready, Settle, Measure, Done } stage = Stage::Village;
    double settleUntil = 0;
    int measured = 0;
    double renderStart = 0;
    const double giveUpAt = 120;  // game seconds
    Game::HostOptions host;
    host.headless = true;
    host.dataDir = (root / "game").string();
    host.server = server.Base();
    host.runSeconds = 600;
    host.screenshot = (root / "last.png").string();  // the software renderer, not the null one
    Game::RunHost(host, [&] {
        Game::StartGame();
        engine::FrameLoop::AddHook(engine::FramePhase::Services, [&] {
            nowMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Now().time_since_epoch()).count();
        });
        engine::FrameLoop::AddHook(engine::FramePhase::Input, [&] {
            if (engine::Time::GameTime() > giveUpAt && stage != Stage::Measure && stage != Stage::Done) {
                figures.error = "the window never showed";
                stage = Stage::Done;
                engine::Application::Quit();
            }
            switch (stage) {
                case Stage::Village: {
                    auto* entry = Framework::GameEnterController::Existing();
                    if (entry && entry->moviePrefab())
                        if (auto* skip = entry->moviePrefab()->Find("SkipBtn"))
                            if (auto* button = skip->GetComponent<engine::Button>()) button->Press();
                    if (entry && entry->openGameSceneDone() &&
                        Framework::UIManager::Instance().FindLoaded<Game::UIBackGround>())
                        stage = Stage::Open;
                    break;
                }
                case Stage::Open:
                    if (scene.open()) stage = Stage::Ready;
                    break;
                case Stage::Ready:
                    if (!scene.ready()) {
                        scene.open();
                        break;
                    }
                    stage = Stage::Settle;
                    settleUntil = engine::Time::GameTime() + scene.settleSeconds;
                    break;
                case Stage::Settle:
                    if (engine::Time::GameTime() >= settleUntil) {
                        stage = Stage::Measure;
                        engine::UiHost::SetDrawEachFrame(true);
                    }
                    break;
                case Stage::Measure:
                    break;
                case Stage::Done:
                    break;
            }
        });
        // First the frames as the game draws them (from the last animation hook to this one: the
        // late pass, a small share, and the host's render phase), then every frame drawn whole;
        // timed on this thread.
        engine::FrameLoop::AddHook(engine::FramePhase::Animation, [&] {
            if (stage != Stage::Measure) return;
            scene.frame(measured);
            renderStart = ThreadCpuMs();
        });
        engine::FrameLoop::AddHook(engine::FramePhase::Render, [&] {
            if (stage != Stage::Measure) return;
            if (measured < kMeasuredFrames) {
                figures.drawnMs.push_back(ThreadCpuMs() - renderStart);
                if (++measured == kMeasuredFrames) engine::UiHost::SetDrawEachFrame(false);
                return;
            }
            const double start = ThreadCpuMs();
            engine::UiHost::RenderFrame();
            figures.wholeMs.push_back(ThreadCpuMs() - start);
            if (++measured == 2 * kMeasuredFrames) {
                stage = Stage::Done;
                engine::Application::Quit();
            }
        });
    });
    engine::Resets::ResetAll();
    if (const char* keep = std::getenv("VILLAGE_KEEP_BUSY_SHOT")) {
        std::error_code ec;
        fs::copy_file(root / "last.png", std::string(keep), fs::copy_options::overwrite_existing, ec);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return figures;
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
    return v[at];
}

void BusyWindowFrames(benchmark::State& state, WindowScene (*make)()) {
    engine::Log::SetEcho(false, false);
    for (auto _ : state) {
        const Figures figures = DrawWindow(make());
        if (!figures.error.empty() || figures.wholeMs.size() < kMeasuredFrames) {
            state.SkipWithError(figures.error.empty() ? "too few frames" : figures.error.c_str());
            return;
        }
        state.counters["whole_median_ms"] = Quantile(figures.wholeMs, 0.5);
        state.counters["whole_p99_ms"] = Quantile(figures.wholeMs, 0.99);
        state.counters["drawn_median_ms"] = Quantile(figures.drawnMs, 0.5);
        state.counters["drawn_p99_ms"] = Quantile(figures.drawnMs, 0.99);
    }
}
BENCHMARK_CAPTURE(BusyWindowFrames, live_stream, &LiveScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyWindowFrames, beauty_contest, &ContestScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyWindowFrames, supervisor_roster, &RosterScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyWindowFrames, lucky_draw, &LuckyDrawScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BusyWindowFrames, reward_pop_up, &RewardScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
