// The desktop sound device on SDL's dummy audio driver: a real clip decodes to its true length
// and plays through a source; a missing listed clip still plays as silence.
#include "engine/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/headroom.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "tests/support/headless_fixture.h"

namespace engine::sdl {
namespace {

// A mono 16-bit PCM WAV of `seconds` of a square tone of `level` (quiet by default).
std::string Wav(double seconds, int rate = 22050, std::int16_t level = 800) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? level : -level));
    return out;
}

class SdlAudioTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        oldContent_ = Paths::ContentRoot();
        Paths::SetContentRoot(DataDir() / "content");
        ASSERT_TRUE(file::CreateDirectories(DataDir() / "content/Assets/Audio"));
        ASSERT_TRUE(file::WriteAll(DataDir() / "content/Assets/Audio/tone.wav", Wav(3.0)));
        ASSERT_TRUE(file::WriteAll(DataDir() / "content/Assets/Audio/loud.wav", Wav(3.0, 22050, 20000)));
        ASSERT_TRUE(file::WriteAll(DataDir() / "content/Assets/GameAssets/Audio/AudioClips.json",
                                   R"({"Assets/Audio/missing.ogg": 0.2})"));
        auto device = SdlAudio::Create();
        if (!device) GTEST_SKIP() << "SDL has no dummy sound device here";
        device_ = device.get();
        Audio::SetBackend(std::move(device));
    }
    void TearDown() override {
        HeadlessTest::TearDown();  // drops the device
        Paths::SetContentRoot(oldContent_);
    }
    SdlAudio* device_ = nullptr;
    std::string oldContent_;
};

TEST_F(SdlAudioTest, ClipsDecodeAndPlayOnMixerChannels) {
    auto tone = AudioClips::Load("Assets/Audio/tone.wav");
    ASSERT_TRUE(tone);
    EXPECT_FALSE(tone->silent());
    EXPECT_NEAR(
        tone->length(), 3.0f,
        0.01f);  // not listed: the decoded length (long enough that the mixer, in real time, never ends it first)

    auto* source = Node::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(tone);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(tone);
    EXPECT_EQ(Mix_Playing(-1), 2);
    source->Pause();
    EXPECT_EQ(Mix_Paused(-1), 2);
    source->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);

    source->Play();
    StepSeconds(3.05);  // the engine ends the sound after its length and frees the channel
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);

    auto missing = AudioClips::Load("Assets/Audio/missing.ogg");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->silent());
    source->PlayOneShot(missing);
    EXPECT_EQ(source->SoundCount(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    StepSeconds(0.2);
    EXPECT_EQ(source->SoundCount(), 0);
}

TEST_F(SdlAudioTest, ManySoundsAtOnceGetMoreChannels) {
    auto tone = AudioClips::Load("Assets/Audio/tone.wav");
    auto* source = Node::Create("Speaker")->AddComponent<AudioSource>();
    for (int i = 0; i < 40; ++i) source->PlayOneShot(tone);
    EXPECT_EQ(Mix_Playing(-1), 40);
    EXPECT_EQ(source->SoundCount(), 40);
}

// What the mixer hands the sound device, as it does (on the device's thread).
std::atomic<int> loudestMixed{0};
std::atomic<long> mixedSamples{0};
void WatchMix(void*, Uint8* stream, int len) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int loudest = loudestMixed.load();
    for (int i = 0; i < len / 2; ++i) loudest = std::max(loudest, std::abs(int(samples[i])));
    loudestMixed = loudest;
    mixedSamples += len / 2;
}

TEST_F(SdlAudioTest, LoudSoundsTogetherAreTurnedDownAllAlikeAndTheMixNeverClips) {
    auto loud = AudioClips::Load("Assets/Audio/loud.wav");
    auto quiet = AudioClips::Load("Assets/Audio/tone.wav");
    ASSERT_TRUE(loud && quiet);
    auto* source = Node::Create("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(quiet);
    EXPECT_FLOAT_EQ(device_->MixFactor(), 1.f);  // room enough: played as asked
    source->Stop();

    loudestMixed = 0, mixedSamples = 0;
    Mix_SetPostMix(WatchMix, nullptr);
    for (int i = 0; i < 4; ++i) source->PlayOneShot(loud);  // four of about 0.6 of full scale
    EXPECT_LT(device_->MixFactor(), 0.45f);
    EXPECT_GT(device_->MixFactor(), 0.2f);
    for (int wait = 0; wait < 200 && mixedSamples < 44100; ++wait) SDL_Delay(5);
    Mix_SetPostMix(nullptr, nullptr);
    if (mixedSamples == 0) GTEST_SKIP() << "this sound device never mixes";
    EXPECT_LT(loudestMixed.load(), 32767);
    EXPECT_GT(loudestMixed.load(), 16000);  // turned down, not silenced
    source->Stop();
    source->PlayOneShot(loud);
    EXPECT_FLOAT_EQ(device_->MixFactor(), 1.f);  // alone again: its own volume
}

TEST(HeadroomTest, TheSharedFactorKeepsTheLoudestMomentUnderTheCeiling) {
    const struct Case {
        std::vector<VoiceLevel> voices;
        float factor;
    } cases[] = {
        {{}, 1.f},
        {{{0.8f, 1.f}}, 1.f},
        {{{0.5f, 1.f}, {0.4f, 1.f}}, 1.f},            // 0.9: under the ceiling
        {{{0.8f, 1.f}, {0.8f, 0.5f}}, 0.95f / 1.2f},  // volumes count
        {{{0.8f, 1.f}, {0.8f, 1.f}, {0.8f, 1.f}}, 0.95f / 2.4f},
        {{{2.f, 3.f}}, 0.95f},  // out-of-range levels count as full
    };
    for (const Case& c : cases) EXPECT_NEAR(Headroom::Factor(c.voices), c.factor, 1e-5);
}

// The game's own clips, as the build synthesised them: each decodes through SDL_mixer to its
// listed length, and the village loop plays on a channel.
TEST_F(SdlAudioTest, TheGamesClipsDecodeToTheirListedLengthsAndPlay) {
    Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    auto list = file::ReadAll(std::string(VILLAGE_CONTENT_DIR) + "/" + std::string(AudioClips::kListPath));
    ASSERT_TRUE(list);
    const auto clips = nlohmann::json::parse(*list);
    ASSERT_FALSE(clips.empty());
    for (const auto& [path, seconds] : clips.items()) {
        auto clip = AudioClips::Load(path);
        ASSERT_TRUE(clip) << path;
        ASSERT_FALSE(clip->silent()) << path << " has no file or does not decode";
        EXPECT_NEAR(clip->data()->Length(), seconds.template get<double>(), 0.01) << path;
    }
    auto* source = Node::Create("Music")->AddComponent<AudioSource>();
    source->SetClip(AudioClips::Load("Assets/GameAssets/Audio/Music/village_theme.ogg"));
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    StepSeconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace engine::sdl
