/*
 * Plays decoded clips on SDL_mixer channels and addresses each sound by a voice number instead of
 * its channel. Create opens the device, Decode turns a file into a Chunk, and Start gives the
 * chunk a channel, recording the voice in owner_ and its peak and volume in levels_ at the same
 * index. Later calls find the channel through ChannelOf and do nothing when the voice has lost it.
 * Starting, stopping, pausing or changing a volume ends in Balance, since each can change how much
 * room the mix needs.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/headroom.h"
#include "engine/core/log.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 32;

// Owns its Mix_Chunk and frees it with the last reference to the clip.
class Chunk final : public ClipData {
public:
    Chunk(Mix_Chunk* chunk, float length, float peak) : chunk_(chunk), length_(length), peak_(peak) {}
    ~Chunk() override { Mix_FreeChunk(chunk_); }
    float Length() const override { return length_; }
    Mix_Chunk* get() const { return chunk_; }
    float Peak() const { return peak_; }

private:
    Mix_Chunk* chunk_;
    float length_;
    float peak_;
};

// The largest sample of decoded 16-bit audio, as a fraction of full scale (1 for other formats:
// the mix then leaves room as if the clip were at full scale).
float PeakOf(const Mix_Chunk& chunk, Uint16 format) {
    if (SDL_AUDIO_BITSIZE(format) != 16 || !SDL_AUDIO_ISSIGNED(format)) return 1.f;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk.abuf);
    int peak = 0;
    // Widening to int first lets -32768 become 32768, a peak of exactly 1; a largest sample of
    // -16384 gives 0.5.
    for (Uint32 i = 0; i < chunk.alen / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return float(peak) / 32768.f;
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("The sound device did not open: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    // Sized by what the mixer really allocated; -1 marks a channel without a voice.
    audio->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), -1);
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const ClipData> SdlAudio::Decode(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Warning("Could not decode " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // SDL_mixer has converted the clip to the device's format, so the device's rate gives its
    // length: 44100 Hz, stereo, 16 bits make 176400 bytes a second, and 352800 bytes last 2 s.
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return std::make_shared<Chunk>(chunk, bytesPerSecond > 0 ? float(chunk->alen / bytesPerSecond) : 0.f,
                                   PeakOf(*chunk, format));
}

int SdlAudio::Start(const ClipData& data, float volume, bool loop) {
    auto* chunk = dynamic_cast<const Chunk*>(&data);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk->get(), loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: make room for as many again
        owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2)), -1);
        channel = Mix_PlayChannel(-1, chunk->get(), loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(owner_.size())) {
        if (channel >= 0) Mix_HaltChannel(channel);
        return -1;
    }
    // Each start takes a new number, so an old voice does not reach the sound that took over its
    // channel.
    const int voice = nextVoice_++;
    owner_[static_cast<std::size_t>(channel)] = voice;
    levels_.resize(owner_.size());
    levels_[static_cast<std::size_t>(channel)] = {chunk->Peak(), volume};
    Balance();
    return voice;
}

void SdlAudio::Balance() {
    levels_.resize(owner_.size());
    std::vector<VoiceLevel> sounding;
    // A paused channel still counts as playing for SDL_mixer, so it is ruled out separately. A
    // sound that ended by itself keeps its owner_ entry but no longer takes up headroom.
    for (std::size_t c = 0; c < owner_.size(); ++c)
        if (owner_[c] >= 0 && Mix_Playing(static_cast<int>(c)) && !Mix_Paused(static_cast<int>(c)))
            sounding.push_back(levels_[c]);
    factor_ = Headroom::Factor(sounding);
    // With a factor of 0.5, a voice asked to play at 0.8 gets 0.4 of 128, rounded to 51.
    for (std::size_t c = 0; c < owner_.size(); ++c)
        if (owner_[c] >= 0) Mix_Volume(static_cast<int>(c), MixVolume(levels_[c].volume * factor_));
}

int SdlAudio::ChannelOf(int voice) const {
    auto it = std::find(owner_.begin(), owner_.end(), voice);
    // -1 is also the mark of a free channel, so a negative voice must not match it.
    return voice >= 0 && it != owner_.end() ? static_cast<int>(it - owner_.begin()) : -1;
}

void SdlAudio::SetVolume(int voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        levels_[static_cast<std::size_t>(channel)].volume = volume;
        Balance();
    }
}

void SdlAudio::SetPaused(int voice, bool paused) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        paused ? Mix_Pause(channel) : Mix_Resume(channel);
        Balance();
    }
}

void SdlAudio::Stop(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        owner_[static_cast<std::size_t>(channel)] = -1;
        Balance();
    }
}

}  // namespace engine::sdl
