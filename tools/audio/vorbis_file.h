#pragma once
// Writes mono samples as an Ogg Vorbis file whose length is exactly the samples given.
#include <filesystem>
#include <string>
#include <vector>

namespace sound {

bool WriteVorbis(const std::filesystem::path& file, const std::vector<float>& samples, int rate, float quality,
                 std::string& error);

}  // namespace sound
