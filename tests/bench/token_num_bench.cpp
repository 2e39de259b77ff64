// Big-number additions and comparisons against the same work on doubles.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "player/token_num.h"

namespace {

constexpr int kOperations = 10'000'000;

// The fixed seed gives both benchmarks the same 1024 values. Keep the count a power of two: the
// loops wrap their index with `& 1023`, so i = 1024 reads element 0 again.
std::vector<float> Mantissas() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(1.0f, 5000.0f);
    std::vector<float> v(1024);
    for (auto& x : v) x = d(rng);
    return v;
}

void BM_TokenNumAddCompare(benchmark::State& state) {
    auto m = Mantissas();
    std::vector<Game::TokenNum> operands;
    // The second argument cycles through 0 to 3, matching the power of 10000 used for the double
    // operands; change both together.
    for (std::size_t i = 0; i < m.size(); ++i) operands.emplace_back(m[i], static_cast<int>(i % 4));
    for (auto _ : state) {
        Game::TokenNum sum;
        int greater = 0;
        for (int i = 0; i < kOperations; ++i) {
            const auto& x = operands[i & 1023];
            sum = sum + x;
            greater += sum > x;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(greater);
    }
    // One item is an addition plus a comparison.
    state.SetItemsProcessed(state.iterations() * kOperations);
}

void BM_DoubleAddCompare(benchmark::State& state) {
    auto m = Mantissas();
    std::vector<double> operands;
    // For example, i = 6 scales its mantissa by 10000^2.
    for (std::size_t i = 0; i < m.size(); ++i) operands.push_back(m[i] * std::pow(10000.0, i % 4));
    for (auto _ : state) {
        double sum = 0;
        int greater = 0;
        for (int i = 0; i < kOperations; ++i) {
            double x = operands[i & 1023];
            // The barrier inside the loop makes the compiler produce every intermediate sum, so
            // additions cannot be merged or vectorised away.
            benchmark::DoNotOptimize(sum = sum + x);
            greater += sum > x;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(greater);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}

}  // namespace

BENCHMARK(BM_TokenNumAddCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleAddCompare)->Unit(benchmark::kMillisecond);
