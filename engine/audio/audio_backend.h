#pragma once
// What a sound device does for the audio sources: decode clip files and play voices of them.
// The sources keep time themselves (so the null and the real device agree on when a sound ends);
// a back end only makes the sound heard.
#include <filesystem>
#include <memory>

namespace engine {

// Decoded samples of one clip, owned by the back end that made them.
class ClipData {
public:
    virtual ~ClipData() = default;
    // The decoded length in seconds.
    virtual float Length() const = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The decoded clip, or nullptr when this back end cannot play the file (it then plays as silence).
    virtual std::shared_ptr<const ClipData> Decode(const std::filesystem::path& file) = 0;
    // Starts a voice; answers its id, or -1 when none could start (the sound is then silent).
    virtual int Start(const ClipData& data, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void Stop(int voice) = 0;
};

// Headless: every clip is silence of its listed length.
class NullAudioBackend final : public AudioBackend {
public:
    std::shared_ptr<const ClipData> Decode(const std::filesystem::path&) override { return nullptr; }
    int Start(const ClipData&, float, bool) override { return -1; }
    void SetVolume(int, float) override {}
    void SetPaused(int, bool) override {}
    void Stop(int) override {}
};

}  // namespace engine
