// The game's sound: music by the window entered last, short sounds by name, the player's two
// switches in the preference store, and rows whose volume stays their own.
#include "framework/media/audio_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "config/config_helper.h"
#include "engine/audio/audio.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/core/prefs.h"
#include "engine/io/file.h"
#include "framework/framework_install.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_hooks.h"
#include "tests/config/fixture_bytes.h"
#include "tests/support/headless_fixture.h"
#include "tests/support/recording_audio.h"

namespace Framework {
namespace {
using namespace fixture;
using test_support::RecordingAudio;
using TolvaneConfig::ConfigHelper;

constexpr int kAudioTable = 11;
// The numbers are written out because AudioRow stores them in the table bytes as field 1.
// Renumbering a kind would change what the manager reads, not just a name in this test.
enum Kind { MainMusic = 0, ShortSound = 1, LongMusic = 2 };

// Builds one table row with its fields in index order 0 to 5. The clip is given as a bare file
// name and gets the Assets/Audio/ prefix here, so "btn.ogg" becomes "Assets/Audio/btn.ogg". That
// has to match the paths SetUp writes to disk and to the clip list.
std::string AudioRow(int id, Kind kind, const std::string& name, const std::string& clip, bool preload, float volume) {
    return Row(kAudioTable, Int(0, id) + Enum(1, kind) + Text(2, name) + Text(3, "Assets/Audio/" + clip) +
                                Bool(4, preload ? 1 : 0) + Float(5, volume));
}

// A window with music of its own, entered as the window manager enters it.
class ContestWindow final : public UIBase {
public:
    // The same string is the name of audio row 2, and that match is what ties this window to
    // contest.ogg.
    std::string_view UIName() const override { return "UIBeautyContestView"; }
    void Refresh() override {}
    void SetViewToControl() override {}
};

// Gives each test a content folder of its own, a small audio table and a started manager. The rows
// are picked for their edges: two main rows of which one is preloaded, two short sounds sharing a
// name, and volumes of 0, 1.5 and -1 beside ordinary ones.
class AudioManagerTest : public test_support::HeadlessTest {
protected:
    // The order matters: the old content root is saved before it is replaced, and the clips, their
    // list and the table are all in place before Start, because Init already needs the preloaded
    // clips.
    void SetUp() override {
        HeadlessTest::SetUp();
        oldContent_ = engine::Paths::ContentRoot();
        const auto content = DataDir() / "content";
        engine::Paths::SetContentRoot(content);
        std::string list = "{";
        // The files hold only the word "samples", so a length cannot come from them. The 0.75 that
        // the tests expect is the figure in the list written below.
        for (const char* clip : {"main", "contest", "quiet", "loud", "pve", "btn", "other", "tips", "silent"}) {
            const std::string path = std::string("Assets/Audio/") + clip + ".ogg";
            ASSERT_TRUE(engine::file::CreateDirectories((content / path).parent_path()));
            ASSERT_TRUE(engine::file::WriteAll(content / path, "samples"));
            // The list starts as "{", one character long, so the first entry gets no comma and
            // each later one does.
            list += std::string(list.size() > 1 ? "," : "") + "\"" + path + "\": 0.75";
        }
        ASSERT_TRUE(engine::file::WriteAll(content / engine::AudioClips::kListPath, list + "}"));
        // The row order counts: "ui_btn" appears as row 10 with btn.ogg at volume 1 and again as
        // row 11 with other.ogg at 0.3, and a test expects the earlier one to win.
        ASSERT_TRUE(ConfigHelper::Init(File(AudioRow(1, MainMusic, "UIBackGround", "main.ogg", true, 0.8f) +
                                            AudioRow(2, LongMusic, "UIBeautyContestView", "contest.ogg", false, 0.5f) +
                                            AudioRow(3, LongMusic, "UIQuietView", "quiet.ogg", false, 0) +
                                            AudioRow(4, LongMusic, "UILoudView", "loud.ogg", false, 1.5f) +
                                            AudioRow(5, LongMusic, "UIPVEView", "pve.ogg", false, -1) +
                                            AudioRow(10, ShortSound, "ui_btn", "btn.ogg", true, 1) +
                                            AudioRow(11, ShortSound, "ui_btn", "other.ogg", true, 0.3f) +
                                            AudioRow(12, ShortSound, "tips", "tips.ogg", false, 0.5f) +
                                            AudioRow(13, ShortSound, "silent", "silent.ogg", false, 0) +
                                            AudioRow(14, MainMusic, "UIOther", "other.ogg", false, 1))))
            << ConfigHelper::error();
        Start();
    }
    // The tables and the content root are reached through static calls and outlive the fixture
    // object, so both are put back here or the next test would start with this one's content.
    void TearDown() override {
        HeadlessTest::TearDown();
        ConfigHelper::Reset();
        engine::Paths::SetContentRoot(oldContent_);
    }
    // A fresh run of the game: the device, then the manager's start-up.
    void Start() {
        // The recorder is handed the fixture's own map, so tests can check what reached the device
        // and not only what the manager reports.
        engine::Audio::SetBackend(std::make_unique<RecordingAudio>(&voices));
        InstallFramework();  // the framework as the game installs it
        audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        audio->Init();
    }
    // What the player hears of the sound started last.
    const RecordingAudio::Voice& Last() const { return voices.rbegin()->second; }
    // With no current clip this gives an empty string, so a comparison fails cleanly where a null
    // pointer would otherwise be followed.
    std::string Music() const { return audio->GetCurClip() ? audio->GetCurClip()->name() : ""; }

    // Voices by key, with the highest key taken as the newest, which is why Last reads from the
    // back and needs at least one voice. Lookups by size() - 2 also count on keys running from 0
    // without gaps: with voices 0 to 4, Last is 4 and size() - 2 is 3, the one before it.
    RecordingAudio::Voices voices;
    AudioManager* audio = nullptr;
    std::string oldContent_;
};

TEST_F(AudioManagerTest, MusicFollowsTheWindowEnteredLast) {
    EXPECT_EQ(audio->GetMainAudioClip()->name(), "main");  // the preloaded main row, not the later one
    audio->ChangeMainMusic();
    EXPECT_EQ(Music(), "main");

    // A window entering brings its music.
    auto* contest = engine::Node::Create("UIBeautyContestView")->AddComponent<ContestWindow>();
    contest->myName = "UIBeautyContestView";
    contest->OnEnter();
    EXPECT_EQ(Music(), "contest");
    EXPECT_TRUE(audio->MusicSource->IsPlaying());
    // Moves playback on by half a second, still inside the 0.75 second clip. A restart on the
    // second OnEnter would put the time back to 0 and fail the check for more than 0.4.
    StepSeconds(0.5);
    const auto started = voices.size();
    contest->OnEnter();  // entered again: no restart
    EXPECT_EQ(voices.size(), started);
    EXPECT_GT(audio->MusicSource->time(), 0.4f);

    audio->LongMusicCheckTrigger("UISomeWindowWithoutMusic");  // the music goes on
    EXPECT_EQ(Music(), "contest");
    audio->LongMusicCheckTrigger("UIBackGround");  // the main music's window brings it back
    EXPECT_EQ(Music(), "main");
    EXPECT_TRUE(Last().loop);

    audio->ChangePVEMusic();  // the PVE map's music at full volume, whatever its row says
    EXPECT_EQ(Music(), "pve");
    EXPECT_FLOAT_EQ(Last().volume, 1.f);
    audio->PlayShortSound("tips");
    audio->AudioPause();
    EXPECT_FALSE(audio->MusicSource->IsPlaying());
    // The PVE music was started just before "tips", so it is the second newest voice. Checking
    // both shows that the pause reaches the music and the short sounds.
    EXPECT_TRUE(voices.at(voices.size() - 2).paused && Last().paused);
    audio->AudioPlay();
    EXPECT_TRUE(audio->MusicSource->IsPlaying());
    audio->AudioStop();
    // Neither count can be negative, so a sum of 0 means that both sources are empty.
    EXPECT_EQ(audio->MusicSource->SoundCount() + audio->AudioClipSource->SoundCount(), 0);
}

// One music source serves all the windows, so the order of the cases is the test. The contest
// music comes back at 0.5 after a silent row and one held to 1, which shows that no earlier volume
// sticks. The row with -1 is heard at full volume.
TEST_F(AudioManagerTest, RowVolumesApplyToTheirOwnMusicOnly) {
    struct Case {
        const char* window;
        float heard;
    };
    for (const Case& c : {Case{"UIBeautyContestView", 0.5f}, Case{"UIQuietView", 0.f}, Case{"UILoudView", 1.f},
                          Case{"UIBeautyContestView", 0.5f}, Case{"UIPVEView", 1.f}}) {
        // Neighbouring cases name different windows, since entering the same one again starts no
        // new voice and Last would then show the earlier case.
        audio->LongMusicCheckTrigger(c.window);
        EXPECT_FLOAT_EQ(Last().volume, c.heard) << c.window;
    }
}

TEST_F(AudioManagerTest, VolumeZeroSoundDoesNotSilenceLaterSounds) {
    float length = -1;
    audio->PlayShortSound("silent", length);
    EXPECT_FLOAT_EQ(Last().volume, 0.f);
    // A sound at volume 0 still reports its listed length, so a caller that waits for it waits as
    // long as for an audible one.
    EXPECT_FLOAT_EQ(length, 0.75f);
    audio->PlayShortSound("tips");
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);
    UIHooks::PlayShortSound("ui_btn");  // a button's click; the first row of a name wins
    EXPECT_FLOAT_EQ(Last().volume, 1.f);
    EXPECT_EQ(audio->Short_ClipDic.at("ui_btn")->name(), "btn");
    // "silent", "tips" and "ui_btn" were started with no time stepped between them, so all three
    // are still held by the one source.
    EXPECT_EQ(audio->AudioClipSource->SoundCount(), 3);  // they overlap
}

TEST_F(AudioManagerTest, ShortSoundsByName) {
    // The key is there from Init with a null clip, so a null entry means "not loaded yet" and a
    // missing key means "no such sound".
    EXPECT_EQ(audio->Short_ClipDic.at("tips"), nullptr);  // not preloaded
    float length = -1;
    audio->PlayShortSound("tips", length);
    ASSERT_NE(audio->Short_ClipDic.at("tips"), nullptr);  // loaded on first play, played at once
    EXPECT_FLOAT_EQ(length, 0.75f);
    EXPECT_FALSE(Last().stopped);

    const auto started = voices.size();
    // length still holds 0.75 from the call above, so the 0 expected below shows that a refused
    // sound overwrites the caller's value.
    audio->PlayShortSound("no_such_sound", length);
    audio->PlayShortSound("UIBeautyContestView", length);  // music is not a short sound
    EXPECT_EQ(voices.size(), started);
    EXPECT_FLOAT_EQ(length, 0.f);

    // A rewarded video mutes both channels and leaves the switches alone.
    audio->LongMusicCheckTrigger("UIBeautyContestView");
    audio->MuteSound(true);
    EXPECT_FLOAT_EQ(Last().volume, 0.f);
    // This sound starts while muted and is recorded at 0. After the unmute the same voice is heard
    // at its row's 0.5, so the mute is lifted from sounds already playing too.
    audio->PlayShortSound("tips");
    EXPECT_FLOAT_EQ(Last().volume, 0.f);
    audio->MuteSound(false);
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->MusicSource->volume(), 0.5f);
}

TEST_F(AudioManagerTest, SwitchesAreKeptInThePreferenceStoreAcrossRestarts) {
    // The fallback of -1 tells a missing key from a stored one: reading 1 proves that start-up
    // wrote it.
    EXPECT_EQ(engine::Prefs::GetInt("Main", -1), 1);  // written on the first start
    EXPECT_EQ(engine::Prefs::GetInt("Clip", -1), 1);

    // The player switches both off in the village-info window, which stores the choice.
    audio->MuteMainMusic(true);
    audio->MuteClipMusic(true);
    engine::Prefs::SetInt("Main", 0);
    engine::Prefs::SetInt("Clip", 0);

    // After this the audio pointer is stale until Start fetches the new instance. The stored
    // preferences survive, and the 0 read afterwards shows that start-up does not write its
    // default over an existing choice.
    test_support::ResetAllSingletons();  // the game is closed and started again
    Start();
    EXPECT_EQ(engine::Prefs::GetInt("Main", -1), 0);
    audio->LongMusicCheckTrigger("UIBeautyContestView");  // the music changes, silently
    EXPECT_EQ(Music(), "contest");
    EXPECT_TRUE(audio->MusicSource->IsPlaying());
    EXPECT_FLOAT_EQ(Last().volume, 0.f);
    audio->PlayShortSound("tips");
    EXPECT_FLOAT_EQ(Last().volume, 0.f);

    audio->MuteMainMusic(false);  // switched on: the current music is heard at its own volume
    // "tips" was played after the contest music, so the music is the second newest voice. It was
    // started silent and rises to its row's 0.5 without being started again.
    EXPECT_FLOAT_EQ(voices.at(voices.size() - 2).volume, 0.5f);
    audio->MuteClipMusic(false);
    audio->PlayShortSound("tips");
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);
}

// SetUp has already started a manager, so it is dropped and a new one is used without calling
// Init. The calls go through Instance() because the audio member still points to the old one.
TEST_F(AudioManagerTest, NothingPlaysBeforeTheTablesAreRead) {
    test_support::ResetAllSingletons();
    engine::Audio::SetBackend(std::make_unique<RecordingAudio>(&voices));
    // Counted after the new backend is in place, so that only voices started by the two calls
    // below could change it.
    const auto started = voices.size();
    float length = -1;
    AudioManager::Instance()->PlayShortSound("tips", length);
    AudioManager::Instance()->LongMusicCheckTrigger("UIBeautyContestView");
    EXPECT_EQ(voices.size(), started);
    EXPECT_FLOAT_EQ(length, 0.f);
}

// The default content: every sound the game plays by name has a row, and every row's clip is
// listed with its length (so it plays, as silence at worst).
class DefaultAudioContentTest : public test_support::HeadlessTest {
protected:
    // The content root is set before Init, which gets no bytes here, unlike in the fixture above.
    // No recording backend is installed either, as the test looks only at the manager's tables and
    // the clip list and plays nothing.
    void SetUp() override {
        HeadlessTest::SetUp();
        oldContent_ = engine::Paths::ContentRoot();
        engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
        ASSERT_TRUE(ConfigHelper::Init()) << ConfigHelper::error();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        ConfigHelper::Reset();
        engine::Paths::SetContentRoot(oldContent_);
    }
    std::string oldContent_;
};

TEST_F(DefaultAudioContentTest, EverySoundHasARowAndAListedClip) {
    auto* audio = AudioManager::Instance();
    audio->Init();
    // contains is used and not at, because the clip of a sound that is not preloaded may still be
    // null. EXPECT lets the loop go on, so one run names every missing sound.
    for (const char* name : {"ui_btn",
                             "ui_btn_1",
                             "interface",
                             "get_cash",
                             "get_diamond",
                             "get_GDP",
                             "get_item",
                             "get_item_2",
                             "counter",
                             "tips",
                             "bubble",
                             "box",
                             "horn",
                             "building_start",
                             "building_levelup",
                             "upgrade_cun",
                             "ui_building_guzhang",
                             "ui_luckdraw_1",
                             "ui_womenhurt_03",
                             "role_onduty",
                             "role_offduty",
                             "role_levelup",
                             "telecast_finish_success",
                             "telecast_finish_defeat",
                             "telecast_plot_success",
                             "contest_over",
                             "sound_fireworks",
                             "sound_island_part_1",
                             "sound_vs_1",
                             "sound_number_chang_1",
                             "sound_lightting_1",
                             "sound_hit",
                             "sound_egg_2",
                             "sound_egg_3",
                             "sound_construction",
                             "sound_Eight_2",
                             "pveBoxing",
                             "kickPeople",
                             "UFO_1",
                             "UFO_2"})
        EXPECT_TRUE(audio->Short_ClipDic.contains(name)) << name;
    // Music is keyed by the window that brings it, so these are window names and not clip names.
    for (const char* music : {"UIBeautyContestView", "m_UIPKView", "UIPVEView"})
        EXPECT_TRUE(audio->Long_ClipDic.contains(music)) << music;
    ASSERT_NE(audio->GetMainAudioClip(), nullptr);
    // Goes through every row and not just the names above, so a row added later without a listed
    // length fails here with its path.
    for (const auto* row : audio->_audioConfig)
        EXPECT_GT(engine::AudioClips::ListedLength(row->audioClipPath), 0.f) << row->audioClipPath;
}

}  // namespace
}  // namespace Framework
