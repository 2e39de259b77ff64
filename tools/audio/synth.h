#pragma once
// Synthesises one clip from its recipe (see content/audio/README.md): notes of simple waves with
// envelopes, slides and filters for interface and reward sounds, or a generated music loop.
// Exactly `seconds` long at `rate` samples a second, mono, -1..1.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sound {

// Empty with `error` set for a malformed recipe.
std::vector<float> Synthesise(const nlohmann::json& recipe, double seconds, int rate, std::string& error);

}  // namespace sound
