#pragma once
// The desktop's sound device, over SDL_mixer: clips decoded into memory (WAV, OGG, MP3, ...), each
// voice on a mixer channel. Create it and install it with engine::Audio::SetBackend before any
// clip is loaded; without a sound device Create answers null and the game stays on the null
// back end (silence of the listed lengths).
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/headroom.h"

namespace engine::sdl {

class SdlAudio final : public AudioBackend {
public:
    static std::unique_ptr<SdlAudio> Create();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<const ClipData> Decode(const std::filesystem::path& file) override;
    int Start(const ClipData& data, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;

    // The mixer channel a voice plays on, -1 once its channel went to another voice.
    int ChannelOf(int voice) const;
    // The share of their volumes the sounding voices play at (1 unless together they could clip).
    float MixFactor() const { return factor_; }

private:
    SdlAudio() = default;
    // Sets every channel's volume from its voice's volume and the shared headroom factor.
    void Balance();

    float factor_ = 1;
    std::vector<VoiceLevel> levels_;  // per mixer channel: its clip's peak and the asked volume

    int nextVoice_ = 0;
    // Which voice each mixer channel last played: a channel is handed out again only after its
    // sound has ended, so a voice whose channel has another owner is over.
    std::vector<int> owner_;
};

}  // namespace engine::sdl
