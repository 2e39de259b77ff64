// The sound tool: clips come out exactly the length asked for (read back from the Ogg Vorbis
// file), every clip the build wrote matches the clip list, and bad recipes are refused.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/audio/synth.h"
#include "tools/audio/vorbis_file.h"

namespace {

namespace fs = std::filesystem;

// Seconds of an Ogg Vorbis file, from its sample count; negative when it does not open.
double VorbisSeconds(const fs::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return -1;
    const double seconds = double(ov_pcm_total(&vf, -1)) / ov_info(&vf, -1)->rate;
    ov_clear(&vf);
    return seconds;
}

TEST(SoundToolTest, ClipsAreWrittenAtTheirLengths) {
    const fs::path dir = fs::temp_directory_path() / ("sounds_" + std::to_string(::getpid()));
    const nlohmann::json recipes[] = {
        {{"notes", {{{"n", 84}, {"d", 0.05}}}}},                                  // shorter than the clip
        {{"notes", {{{"f", 300}, {"d", 5.0}, {"wave", "noise"}, {"lp", 800}}}}},  // longer: cut
        {{"music", {{"tempo", 90}, {"seed", 2}}}},
    };
    for (double seconds : {0.15, 0.9, 3.0}) {
        for (const auto& recipe : recipes) {
            std::string error;
            auto samples = sound::Synthesise(recipe, seconds, 22050, error);
            ASSERT_TRUE(error.empty()) << error;
            ASSERT_EQ(samples.size(), std::size_t(seconds * 22050 + 0.5));
            float peak = 0;
            for (float v : samples) peak = std::max(peak, std::abs(v));
            EXPECT_GT(peak, 0.1f);   // audible
            EXPECT_LE(peak, 0.81f);  // never clipping
            const fs::path file = dir / "clip.ogg";
            ASSERT_TRUE(sound::WriteVorbis(file, samples, 22050, 0.2f, error)) << error;
            EXPECT_NEAR(VorbisSeconds(file), seconds, 0.01) << recipe.dump();
        }
    }
    fs::remove_all(dir);
}

TEST(SoundToolTest, EveryClipOfTheBuildHasTheListedLength) {
    std::ifstream in(fs::path(VILLAGE_CONTENT_DIR) / "Assets/GameAssets/Audio/AudioClips.json");
    const auto list = nlohmann::json::parse(in);
    ASSERT_GT(list.size(), 40u);
    for (const auto& [path, seconds] : list.items())
        EXPECT_NEAR(VorbisSeconds(fs::path(VILLAGE_CONTENT_DIR) / path), seconds.template get<double>(), 0.01) << path;
}

// The largest sample of an Ogg Vorbis file as decoded, as a fraction of full scale.
float VorbisPeak(const fs::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) return -1;
    float peak = 0;
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vf, &channels, 4096, &section);
        if (frames <= 0) break;
        for (int c = 0; c < ov_info(&vf, -1)->channels; ++c)
            for (long i = 0; i < frames; ++i) peak = std::max(peak, std::abs(channels[c][i]));
    }
    ov_clear(&vf);
    return peak;
}

TEST(SoundToolTest, NoClipOfTheBuildReachesFullScale) {
    std::ifstream in(fs::path(VILLAGE_CONTENT_DIR) / "Assets/GameAssets/Audio/AudioClips.json");
    const auto list = nlohmann::json::parse(in);
    for (const auto& [path, seconds] : list.items()) {
        const float peak = VorbisPeak(fs::path(VILLAGE_CONTENT_DIR) / path);
        EXPECT_GT(peak, 0.05f) << path;  // heard
        EXPECT_LT(peak, 0.95f) << path;  // with room left
    }
}

TEST(SoundToolTest, MalformedRecipesAreRefused) {
    std::string error;
    EXPECT_TRUE(sound::Synthesise(nlohmann::json::array(), 1.0, 22050, error).empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_TRUE(sound::Synthesise({{"notes", {{{"n", "high"}}}}}, 1.0, 22050, error).empty());
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_TRUE(sound::Synthesise({{"notes", nlohmann::json::array()}}, 0.0, 22050, error).empty());
}

}  // namespace
