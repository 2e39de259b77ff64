// Audio clips by asset path, sources on the null back end (silence of the listed length) and
// what a source asks of a real device.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/recording_audio.h"

namespace engine {
namespace {

using test_support::RecordingAudio;

// Sets up a private content root with a list of clip lengths and one source on a node. The null
// back end plays silence of those lengths; tests that need to see device calls plug in a
// RecordingAudio that writes into voices.
class AudioTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        oldContent_ = Paths::ContentRoot();
        content_ = DataDir() / "content";
        Paths::SetContentRoot(content_);
        // The list is written before any clip is loaded, because lengths are looked up there by
        // asset path.
        Write(std::string(AudioClips::kListPath),
              R"({"Assets/Sound/click.ogg": 0.5, "Assets/Music/theme.ogg": 2.0, "Assets/Sound/real.ogg": 0.25})");
        source = Node::Create("Speaker")->AddComponent<AudioSource>();
    }
    // The base goes first, so that the device is dropped while voices, which it writes to, still
    // exists.
    void TearDown() override {
        HeadlessTest::TearDown();
        Paths::SetContentRoot(oldContent_);
    }
    void Write(const std::string& assetPath, const std::string& text) {
        file::CreateDirectories((content_ / assetPath).parent_path());
        ASSERT_TRUE(file::WriteAll(content_ / assetPath, text));
    }

    AudioSource* source = nullptr;
    RecordingAudio::Voices voices;  // outlives the device, which the reset drops
    std::filesystem::path content_;
    std::string oldContent_;
};

TEST_F(AudioTest, ClipsAreFoundByPathWithTheirListedLengths) {
    auto click = AudioClips::Load("Assets/Sound/click.ogg");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "click");
    EXPECT_FLOAT_EQ(click->length(), 0.5f);
    EXPECT_TRUE(click->silent());  // no file, and the null device decodes nothing
    // Loading a path again returns the same clip, so two sources that play it share one object.
    EXPECT_EQ(AudioClips::Load("Assets/Sound/click.ogg"), click);

    EXPECT_FALSE(AudioClips::Load("Assets/Sound/nowhere.ogg"));
    EXPECT_TRUE(Logged(LogType::Error, "Audio clip not found: Assets/Sound/nowhere.ogg"));
    EXPECT_FALSE(AudioClips::Load("../outside/click.ogg"));
    EXPECT_TRUE(Logged(LogType::Error, "Refused an asset path"));
}

TEST_F(AudioTest, SilentClipPlaysForItsListedLength) {
    source->SetClip(AudioClips::Load("Assets/Sound/click.ogg"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(14);  // 0.467 s
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(1);  // 0.5 s
    // The clip is over as soon as its time reaches the length, 15 / 30 = 0.5 s, and does not wait
    // for a frame beyond it.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->SoundCount(), 0);

    // A looping clip wraps instead of ending.
    source->SetLoop(true);
    source->Play();
    StepSeconds(5.1);
    EXPECT_TRUE(source->IsPlaying());
    // 5.1 s hold ten full passes of 0.5 s, and the remainder of 0.1 s must be carried over the
    // wraps.
    EXPECT_NEAR(source->time(), 0.1f, 1e-3);
}

TEST_F(AudioTest, OneShotsOverlapAndPauseHoldsTime) {
    auto click = AudioClips::Load("Assets/Sound/click.ogg");
    auto theme = AudioClips::Load("Assets/Music/theme.ogg");
    source->SetClip(theme);
    source->Play();
    source->PlayOneShot(click);
    StepSeconds(0.2);
    source->PlayOneShot(click, 0.5f);
    // The clip started by Play and the two one-shots each count as a sound of their own.
    EXPECT_EQ(source->SoundCount(), 3);
    // At 0.6 s the first click, due to end at 0.5 s, is over. The second started at 0.2 s and
    // lasts until 0.7 s, and the theme runs for 2 s.
    StepSeconds(0.4);  // the first click has ended, the second not
    EXPECT_EQ(source->SoundCount(), 2);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    const float held = source->time();
    // Three seconds would outlast both remaining sounds, so an unchanged count shows that Pause
    // holds the one-shots as well as the main clip.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(source->time(), held);
    EXPECT_EQ(source->SoundCount(), 2);
    source->Play();  // resumes where it was
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->time(), held);

    // The application in the background holds sounds too.
    Application::Pause(true);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(source->time(), held);
    Application::Pause(false);

    source->Stop();
    // Stop drops the one-shots too, not only the main clip.
    EXPECT_EQ(source->SoundCount(), 0);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, AListedClipIsDecodedWhenItFirstPlaysAndAnUnlistedOneAtItsLoad) {
    auto device = std::make_unique<RecordingAudio>(&voices);
    // Audio takes ownership of the device on the next line. This raw pointer is only for reading
    // its counters and stays valid while the device is in use.
    RecordingAudio* recording = device.get();
    Audio::SetBackend(std::move(device));
    Write("Assets/Sound/real.ogg", "samples");
    Write("Assets/Sound/unlisted.ogg", "samples");
    auto real = AudioClips::Load("Assets/Sound/real.ogg");
    ASSERT_TRUE(real);
    EXPECT_FLOAT_EQ(real->length(), 0.25f);
    // The listed length answers length() without touching the samples, so loading alone decodes
    // nothing.
    EXPECT_EQ(recording->Decodes(), 0);
    source->PlayOneShot(real, 1.f);
    source->PlayOneShot(real, 1.f);
    // Both shots use the samples of one decode, but each opens its own voice.
    EXPECT_EQ(recording->Decodes(), 1);
    EXPECT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(AudioClips::Load("Assets/Sound/unlisted.ogg")->length(), 1.0f);  // its length is its samples'
    EXPECT_EQ(recording->Decodes(), 2);
}

TEST_F(AudioTest, SourceDrivesTheDeviceVolumeMuteAndEnds) {
    Audio::SetBackend(std::make_unique<RecordingAudio>(&voices));
    Write("Assets/Sound/real.ogg", "samples");
    Write("Assets/Sound/unlisted.ogg", "samples");
    auto real = AudioClips::Load("Assets/Sound/real.ogg");
    ASSERT_TRUE(real);
    EXPECT_FALSE(real->silent());
    EXPECT_FLOAT_EQ(real->length(), 0.25f);  // the list wins over the decoded length
    EXPECT_FLOAT_EQ(AudioClips::Load("Assets/Sound/unlisted.ogg")->length(), 1.0f);

    source->SetVolume(0.8f);
    source->SetClip(real);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(real, 0.5f);
    // Voices are recorded in the order they start: index 0 is the looping clip, index 1 the
    // one-shot.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
    // A one-shot's volume is its own scale times the source's: 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);

    source->SetMute(true);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);  // muting leaves the volume alone
    source->SetMute(false);
    source->SetVolume(2);  // clamped
    // The 2 is held to 1, so the one-shot gets 1 x 0.5 = 0.5. The change also reaches a voice that
    // is already playing.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);

    source->Pause();
    EXPECT_TRUE(voices[0].paused && voices[1].paused);
    source->UnPause();
    EXPECT_FALSE(voices[0].paused || voices[1].paused);

    // 0.3 s is past the 0.25 s length; the looping voice has wrapped and must go on.
    StepSeconds(0.3);  // the one-shot has ended: its voice is stopped
    EXPECT_TRUE(voices[1].stopped);
    EXPECT_FALSE(voices[0].stopped);
    source->node()->SetActive(false);  // disabling stops the source
    EXPECT_TRUE(voices[0].stopped);
    EXPECT_EQ(source->SoundCount(), 0);
    source->node()->SetActive(true);
    source->Play();
    // Play opens a new voice; the stopped ones stay in the record and are not taken up again.
    EXPECT_EQ(voices.size(), 3u);
}

}  // namespace
}  // namespace engine
