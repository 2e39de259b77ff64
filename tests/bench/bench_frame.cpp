// One frame of the main loop under load: 1,000 per-frame listeners on the dispatcher, 1,000
// running timers with per-update callbacks (countdown labels) and 1,000 waiting tasks.
// budget_pct is the frame's cost as a share of the 33.3 ms budget of 30 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"
#include "engine/core/task.h"
#include "framework/game_mgr.h"
#include "framework/timer.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 30.0;

struct Ticker : Framework::IOnUpdate {
    long ticks = 0;
    void MyUpdate() override { ++ticks; }
};

engine::Task Waiting() {
    for (;;) co_await engine::WaitSeconds{1e6f};
}

struct Load {
    std::vector<std::unique_ptr<Ticker>> listeners;
    std::vector<std::shared_ptr<Framework::Timer>> timers;
    float shown = 0;

    Load(int listenerCount, int timerCount, int taskCount) {
        engine::Resets::ResetAll();
        engine::Time::UseSteppedClock();
        auto* mgr = Framework::GameMgr::Instance();
        for (int i = 0; i < listenerCount; ++i) {
            listeners.push_back(std::make_unique<Ticker>());
            mgr->AddIOnUpdateListener(listeners.back().get());
        }
        for (int i = 0; i < timerCount; ++i)
            timers.push_back(Framework::Timer::Register(
                1e6f, [] {}, [this](float elapsed) { shown = elapsed; }));
        for (int i = 0; i < taskCount; ++i) engine::Jobs::Start(Waiting());
        engine::FrameLoop::Step();  // merge the timers, start the components
    }
    ~Load() { engine::Resets::ResetAll(); }
};

// Runs frames for the benchmark and reports the mean frame's share of the budget, in percent.
void RunFrames(benchmark::State& state, const Load& load) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::FrameLoop::Step();
        benchmark::DoNotOptimize(load.shown);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0)
        state.counters["budget_pct"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}

void BM_Frame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Load load(n, n, n);
    RunFrames(state, load);
}
BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The three loads on their own, to see where the frame's time goes.
void BM_FrameListenersOnly(benchmark::State& state) {
    Load load(1000, 0, 0);
    RunFrames(state, load);
}
BENCHMARK(BM_FrameListenersOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameTimersOnly(benchmark::State& state) {
    Load load(0, 1000, 0);
    RunFrames(state, load);
}
BENCHMARK(BM_FrameTimersOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameTasksOnly(benchmark::State& state) {
    Load load(0, 0, 1000);
    RunFrames(state, load);
}
BENCHMARK(BM_FrameTasksOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
