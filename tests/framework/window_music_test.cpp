// The sound of windows through the real window manager: music follows the window entered last,
// and pop-ups play their entry sound.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/io/file.h"
#include "framework/framework_install.h"
#include "framework/media/audio_manager.h"
#include "framework/ui/ui_hooks.h"
#include "tests/config/fixture_bytes.h"
#include "tests/framework/ui_fixture.h"

namespace ui_test {
namespace {
using namespace fixture;
using TolvaneConfig::ConfigHelper;

std::string AudioRow(int id, int kind, const std::string& name, const std::string& clip) {
    return Row(11,
               Int(0, id) + Enum(1, kind) + Text(2, name) + Text(3, "Assets/Audio/" + clip) + Bool(4, 1) + Float(5, 1));
}

class WindowMusicTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(engine::file::WriteAll(
            std::filesystem::path(engine::Paths::ContentRoot()) / engine::AudioClips::kListPath,
            R"({"Assets/Audio/main.ogg": 60, "Assets/Audio/normal.ogg": 60, "Assets/Audio/interface.ogg": 0.3})"));
        ASSERT_TRUE(ConfigHelper::Init(File(AudioRow(1, 0, "UIBackGround", "main.ogg") +
                                            AudioRow(2, 2, "TestNormal", "normal.ogg") +
                                            AudioRow(3, 1, "interface", "interface.ogg"))));
        Framework::InstallFramework();                       // the windows' music reaches the audio manager
        Framework::UIHooks::Get().playShortSound = nullptr;  // and so do their sounds
        audio = Framework::AudioManager::Instance();
        audio->Init();
        InitManager();
        audio->ChangeMainMusic();
    }
    void TearDown() override {
        UiFixture::TearDown();
        ConfigHelper::Reset();
    }
    std::string Music() const { return audio->GetCurClip()->name(); }
    Framework::AudioManager* audio = nullptr;
};

TEST_F(WindowMusicTest, EnteringWindowsChoosesTheMusic) {
    ui().ShowUIForms<Normal>();
    EXPECT_EQ(Music(), "normal");
    StepSeconds(1);
    ui().CloseUIForms<Normal>();
    StepSeconds(0.5);
    EXPECT_EQ(Music(), "normal");  // closing does not bring the previous music back
    ui().ShowUIForms<Normal>();    // entered again: the music goes on
    EXPECT_GT(audio->MusicSource->time(), 1.4f);

    ui().ShowUIForms<Fixed>();  // a window without music of its own
    EXPECT_EQ(Music(), "normal");

    EXPECT_EQ(audio->AudioClipSource->SoundCount(), 0);
    ui().ShowUIForms<StackA>();  // a pop-up enters with its sound
    EXPECT_EQ(audio->AudioClipSource->SoundCount(), 1);
}

}  // namespace
}  // namespace ui_test
