#pragma once
// The random draws of the features. Range draws and list picks use the engine's shared generator;
// shuffles use a general-purpose generator made for the call and seeded from the tick count.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "framework/weighted_randomizer.h"

namespace Framework {

class RandomUtil {
public:
    // [a, b), b excluded; a when a equals b.
    static int RandomInt(int a, int b) { return engine::Random::Range(a, b); }
    // [a, b], both ends included.
    static float RandomFloat(float a, float b) { return engine::Random::Range(a, b); }
    // origin moved by a draw in rangeX (lowest, highest) and then one in rangeY; z kept.
    static engine::Vec3 RandomPosition(engine::Vec3 origin, engine::Vec2 rangeX, engine::Vec2 rangeY) {
        const float x = RandomFloat(rangeX.x, rangeX.y);
        const float y = RandomFloat(rangeY.x, rangeY.y);
        return {origin.x + x, origin.y + y, origin.z};
    }

    // Up to `num` items picked without repeating a position; `list` is unchanged.
    template <class T>
    static std::vector<T> GetListItems(const std::vector<T>& list, int num) {
        std::vector<T> copy = list, result;
        for (int i = 0; i < num && !copy.empty(); ++i) {
            const int index = RandomInt(0, static_cast<int>(copy.size()));
            result.push_back(copy[static_cast<std::size_t>(index)]);
            copy.erase(copy.begin() + index);
        }
        return result;
    }

    // The items in random order: each inserted at a uniform index of the result so far.
    template <class T>
    static std::vector<T> RandomSortList(const std::vector<T>& list) {
        engine::Prng random = engine::Prng::FromTickCount();
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& item : list) {
            const int index = random.Next(0, static_cast<int>(result.size()) + 1);
            result.insert(result.begin() + index, item);
        }
        return result;
    }

    template <class R>
    static WeightedRandomizer<R> From(std::shared_ptr<const std::map<R, int>> spawnRate) {
        return WeightedRandomizer<R>(std::move(spawnRate));
    }
};

}  // namespace Framework
