// The autoplayer without rendering: a fresh game played for 10 game minutes from its logo on,
// against the loopback game server, as one iteration. The figure is game time played per real
// second (game_min_per_s; game_s_per_s = 60 times it).
#include <benchmark/benchmark.h>

#include "app/autoplay/autoplay.h"
#include "engine/core/log.h"

namespace {

void BM_AutoplayTenGameMinutes(benchmark::State& state) {
    engine::Log::SetEcho(false, false);
    Autoplay::Options options;
    options.gameMinutes = 10;
    std::int64_t played = 0;
    for (auto _ : state) {
        const Autoplay::PlayReport report = Autoplay::Play(options);
        benchmark::DoNotOptimize(report.taps);
        if (!report.problems.empty()) state.SkipWithError(report.problems.front().c_str());
        played += 10;
    }
    state.counters["game_min_per_s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["game_s_per_s"] = benchmark::Counter(static_cast<double>(played * 60), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayTenGameMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
