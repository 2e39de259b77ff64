#pragma once
// Keeps the sum of the sounding voices under full scale: each voice's gain is its own volume times
// one shared factor, at most 1, chosen so that the loudest moment the voices could reach together
// (every peak at once) stays below the ceiling. Quiet mixes play as asked; only a crowd of loud
// voices is turned down, all alike, instead of clipping.
#include <vector>

namespace engine {

struct VoiceLevel {
    float peak = 0;    // the clip's largest sample, as a fraction of full scale
    float volume = 0;  // the volume the sound asks for, 0..1
};

class Headroom {
public:
    static constexpr float kCeiling = 0.95f;
    // The shared factor for these voices.
    static float Factor(const std::vector<VoiceLevel>& voices);
};

}  // namespace engine
