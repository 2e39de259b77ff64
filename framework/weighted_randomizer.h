#pragma once
// A draw of one key by integer weights: each key comes out with probability weight / total.
// The weights are held, not copied, so later changes apply to the next draw. All randomizers of
// one key type share one general-purpose generator, seeded from the tick count on first use.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "framework/my_log.h"

namespace Framework {

template <class T>
class WeightedRandomizer {
public:
    using Weights = std::map<T, int>;
    // Draws r in [0, total); total is above 0.
    using Draw = std::function<long long(long long total)>;

    explicit WeightedRandomizer(std::shared_ptr<const Weights> weights) : _weights(std::move(weights)) {}
    explicit WeightedRandomizer(Weights weights) : _weights(std::make_shared<const Weights>(std::move(weights))) {}

    T TakeOne() const {
        return TakeOne([](long long total) {
            return static_cast<long long>(Random().Next(0, static_cast<int>(std::min<long long>(total, 0x7fffffff))));
        });
    }

    // The draw with `draw` in place of the shared generator. The walk: pairs sorted by weight,
    // smallest first; the result preset to the last (largest) key; each pair's weight taken off r
    // until r goes below 0. Negative weights count as 0; with no keys the result is T{} (logged).
    T TakeOne(const Draw& draw) const {
        if (!_weights || _weights->empty()) {
            MyLog::LogError("WeightedRandomizer: no keys to draw from");
            return T{};
        }
        auto sorted = Sort(*_weights);
        long long total = 0;
        for (auto& [key, weight] : sorted) total += std::max(weight, 0);
        long long r = total > 0 ? draw(total) : 0;
        T result = sorted.back().first;
        for (auto& [key, weight] : sorted) {
            r -= std::max(weight, 0);
            if (r < 0) {
                result = key;
                break;
            }
        }
        return result;
    }

    // The key-weight pairs ordered by weight, smallest first (equal weights keep key order).
    static std::vector<std::pair<T, int>> Sort(const Weights& weights) {
        std::vector<std::pair<T, int>> list(weights.begin(), weights.end());
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return list;
    }

private:
    static engine::Prng& Random() {
        static std::optional<engine::Prng> random;
        if (!random) {
            random = engine::Prng::FromTickCount();
            engine::Resets::Register(&random, [] { random.reset(); });
        }
        return *random;
    }

    std::shared_ptr<const Weights> _weights;
};

}  // namespace Framework
