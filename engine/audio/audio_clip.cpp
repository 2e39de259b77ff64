/*
 * Caches clips by asset path and chooses for each whether to decode now or later. Load tries the
 * cache, then takes the length from the clip list, read at its first use, and the file from the
 * content. When it has both, the clip keeps just the file path until data() is first called. Cache
 * and list live in one state, so Clear drops them together.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/text_asset.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/json/json.h"

namespace engine {
namespace {

struct ClipState {
    // Unset until the list has been read. A map that is set but empty means the reading is done
    // and gave nothing.
    std::optional<std::map<std::string, float, std::less<>>> lengths;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> loaded;
};

ClipState& Clips() {
    static ClipState state;
    static bool tracked = false;
    // The reset callback clears tracked, so the first use after a reset registers again; Clear
    // leaves it set.
    if (!tracked) {
        tracked = true;
        Resets::Register(&state, [] {
            state = {};
            tracked = false;
        });
    }
    return state;
}

const std::map<std::string, float, std::less<>>& Lengths() {
    auto& state = Clips();
    if (state.lengths) return *state.lengths;
    // Set before the reading, so a missing or malformed list is logged once and then counts as
    // empty until Clear or a reset.
    state.lengths.emplace();
    auto text = assets::LoadText(AudioClips::kListPath);
    if (!text) {
        Log::Warning("No audio clip list at " + std::string(AudioClips::kListPath));
        return *state.lengths;
    }
    auto list = engine::json::ParsePlain(*text);
    if (!list.is_object()) {
        Log::Error("The audio clip list is not a JSON object: " + std::string(AudioClips::kListPath));
        return *state.lengths;
    }
    for (auto& [path, seconds] : list.items()) {
        if (seconds.is_number() && seconds.get<double>() >= 0)
            state.lengths->emplace(path, seconds.get<float>());
        else
            Log::Error("The audio clip list gives no length in seconds for " + path);
    }
    return *state.lengths;
}

}  // namespace

AudioClip::AudioClip(std::string path, float length, std::shared_ptr<const ClipData> data)
    : path_(std::move(path)),
      name_(std::filesystem::path(path_).stem().string()),
      length_(length),
      data_(std::move(data)) {}

AudioClip::AudioClip(std::string path, float length, std::filesystem::path file)
    : path_(std::move(path)),
      name_(std::filesystem::path(path_).stem().string()),
      length_(length),
      file_(std::move(file)) {}

const ClipData* AudioClip::data() const {
    if (file_) {
        data_ = Audio::Backend().Decode(*file_);
        // Emptied whether or not decoding worked: a clip that failed stays silent and is neither
        // decoded nor warned about again.
        file_.reset();
        if (!data_ && Audio::HasRealBackend())
            Log::Warning("Audio clip could not be decoded, it plays as silence: " + path_);
    }
    return data_.get();
}

float AudioClips::ListedLength(std::string_view assetPath) {
    auto& lengths = Lengths();
    auto it = lengths.find(assetPath);
    return it == lengths.end() ? -1.f : it->second;
}

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view assetPath) {
    auto& state = Clips();
    if (auto it = state.loaded.find(assetPath); it != state.loaded.end()) return it->second;
    if (!assets::IsContentPath(assetPath)) {
        assets::Resolve(assetPath);  // logs the refusal
        return nullptr;
    }
    const float listed = ListedLength(assetPath);
    auto file = assets::Resolve(assetPath);
    if (!file && listed < 0) {
        Log::Error("Audio clip not found: " + std::string(assetPath));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    if (file && listed >= 0) {
        // Its length is listed: the samples wait until the clip first plays.
        clip = std::make_shared<AudioClip>(std::string(assetPath), listed, *file);
    } else {
        std::shared_ptr<const ClipData> data;
        if (file) {
            data = Audio::Backend().Decode(*file);
            if (!data && Audio::HasRealBackend())
                Log::Warning("Audio clip could not be decoded, it plays as silence: " + std::string(assetPath));
        }
        // Here either the file or the listed length is missing. A listed 2.5 without a file gives
        // 2.5 seconds of silence. An unlisted file had to be decoded at once, as only its samples
        // tell the length, and gets 0 if that failed.
        const float length = listed >= 0 ? listed : data ? data->Length() : 0.f;
        clip = std::make_shared<AudioClip>(std::string(assetPath), length, std::move(data));
    }
    state.loaded.emplace(std::string(assetPath), clip);
    return clip;
}

// Clips still held elsewhere live on, but the next Load of the same path makes a new object.
void AudioClips::Clear() { Clips() = {}; }

}  // namespace engine
