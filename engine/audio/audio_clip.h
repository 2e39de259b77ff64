#pragma once
// Audio clips, loaded by asset path ("Assets/GameAssets/Audio/Sound/ui_btn.ogg") and kept for the
// run. Every clip's length is listed in the clip list "Assets/GameAssets/Audio/AudioClips.json"
// (an object of asset path to seconds), so a clip whose file is absent, or that the back end
// cannot decode, still plays: as silence of its listed length. A clip neither listed nor present
// does not exist.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string path, float length, std::shared_ptr<const ClipData> data);
    // A clip whose `file` is decoded when its samples are first asked for: loading every clip of
    // the game at start costs nothing until each one plays.
    AudioClip(std::string path, float length, std::filesystem::path file);

    // The file name without its extension: sounds are told apart by it.
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Seconds: the listed length, else the decoded one.
    float length() const { return length_; }
    // No samples: the clip plays as silence.
    bool silent() const { return data() == nullptr; }
    // The samples, decoded by the sound back end at the first call.
    const ClipData* data() const;

private:
    std::string path_;
    std::string name_;
    float length_ = 0;
    mutable std::optional<std::filesystem::path> file_;  // still to decode
    mutable std::shared_ptr<const ClipData> data_;
};

class AudioClips {
public:
    static constexpr std::string_view kListPath = "Assets/GameAssets/Audio/AudioClips.json";

    // The clip at that asset path (the same object on every call), or nullptr (logged) when it is
    // neither listed nor present, or the path leaves the content.
    static std::shared_ptr<AudioClip> Load(std::string_view assetPath);
    // The listed length of a path; a negative number when it is not listed.
    static float ListedLength(std::string_view assetPath);
    // Forgets loaded clips and the list (the next Load reads the list again).
    static void Clear();
};

}  // namespace engine
