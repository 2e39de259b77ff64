/*
 * Adds up peak times volume: two full voices make 2, so the factor is 0.95 / 2 = 0.475.
 */
#include "engine/audio/headroom.h"

#include <algorithm>

namespace engine {

float Headroom::Factor(const std::vector<VoiceLevel>& voices) {
    float sum = 0;
    for (const VoiceLevel& v : voices) sum += std::clamp(v.peak, 0.f, 1.f) * std::clamp(v.volume, 0.f, 1.f);
    return sum > kCeiling ? kCeiling / sum : 1.f;
}

}  // namespace engine
