/*
 * Implements a small seeded generator with four 32-bit words of state, plus one shared instance
 * behind the static Random calls. SplitMix spreads a seed over the state, NextU32 steps it, and
 * the ranged and float draws build on NextU32. Users of the shared instance consume one sequence,
 * so an extra draw shifts the results after it.
 */
#include "engine/core/random.h"

#include <cmath>

#include "engine/core/clock.h"

namespace engine {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

Prng Prng::FromTickCount() { return Prng(static_cast<std::uint32_t>(Time::TickCountMs())); }

void Prng::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    // Mixing keeps seed 0 from leaving an all-zero state, from which NextU32 would return 0
    // forever.
    for (auto& s : s_) s = SplitMix(x);
}

std::uint32_t Prng::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Prng::Next(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since max - min can overflow int: the full int range gives
    // 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: uniform without modulo bias.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the number of low words to reject. For span 6 it is 4, so low
        // words 0 to 3 draw again.
        const auto threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

float Prng::Value() {
    // 24 bits over [0, 2^24 - 1] so that both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

Prng& Random::Generator() {
    static Prng shared(0x5EED);
    return shared;
}

void Random::Seed(std::uint32_t seed) { Generator().Seed(seed); }
int Random::Range(int min, int max) { return Generator().Next(min, max); }

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Generator().Value();
    // Rounding can push the sum just above max, hence the clamp.
    return v > max && max >= min ? max : v;
}

float Random::Value() { return Generator().Value(); }

Vec2 Random::InsideUnitCircle() {
    const float angle = Generator().Value() * 6.2831853f;
    // The square root evens out the density: a quarter of the draws land within radius 0.5, which
    // holds a quarter of the area.
    const float radius = std::sqrt(Generator().Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
