#pragma once
// Random numbers that replay: every draw comes from a generator with a known seed.
//  - Prng: a small general-purpose pseudo-random generator (xoshiro128**), for code that keeps its
//    own generator; FromTickCount() seeds one from the engine clock's millisecond tick count.
//  - Random: the engine's one shared generator, seedable (tests seed it; the game seeds it from
//    the tick count at start).
// Not for secrets: use engine/crypto's SecureRandom for those.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Prng {
public:
    explicit Prng(std::uint32_t seed = 0) { Seed(seed); }
    static Prng FromTickCount();

    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    // Integer in [min, max), max excluded; min when max <= min.
    int Next(int min, int max);
    // Integer in [0, max); 0 when max <= 0.
    int Next(int max) { return Next(0, max); }
    // Float in [0, 1], both ends included.
    float Value();

private:
    std::uint32_t s_[4]{};
};

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer in [min, max), max excluded; min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    // A point of the disc of radius 1.
    static Vec2 InsideUnitCircle();
    static Prng& Generator();
};

}  // namespace engine
