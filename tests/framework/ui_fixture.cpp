/*
 * Gives each UI test a private copy of the UI content and a fresh record of what its windows do.
 * SetUp copies the files, points the engine at the copy and registers the windows, all before
 * InitManager starts the manager. InitManager then drops whatever that start recorded, so a test's
 * first look at the journal shows only its own calls. TearDown puts the former content root back.
 */
#include "tests/framework/ui_fixture.h"

#include "framework/event_center.h"

namespace ui_test {
namespace fs = std::filesystem;

// One journal serves every test window in the process, so entries outlive a test unless SetUp
// clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RegisterTestWindows() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<Normal>();
    Framework::RegisterWindow<Fixed>();
    Framework::RegisterWindow<Menu>();
    Framework::RegisterWindow<QueueA>();
    Framework::RegisterWindow<QueueB>();
    Framework::RegisterWindow<QueueC>();
    Framework::RegisterWindow<StackA>();
    Framework::RegisterWindow<StackB>();
    Framework::RegisterWindow<StackC>();
    Framework::RegisterWindow<PageA>();
    Framework::RegisterWindow<PageB>();
    Framework::RegisterWindow<Guide>();
    Framework::RegisterWindow<Embedded>();
    Framework::RegisterWindow<ShotView>();
}

void UiFixture::SetUp() {
    HeadlessTest::SetUp();
    Journal().clear();
    savedRoot_ = engine::Paths::ContentRoot();
    const fs::path content = DataDir() / "content";
    fs::create_directories(content);
    fs::copy(fs::path(VILLAGE_CONTENT_DIR) / "Resources", content / "Resources", fs::copy_options::recursive);
    fs::copy(fs::path(VILLAGE_TEST_DATA_DIR) / "ui" / "Assets", content / "Assets", fs::copy_options::recursive);
    engine::Paths::SetContentRoot(content);
    RegisterTestWindows();

    auto& hooks = Framework::UIHooks::Get();
    hooks.playShortSound = [this](const std::string& name) { sounds.push_back(name); };
    Framework::EventCenter::AddListener(Framework::EventMsgType::BackGroundMove,
                                        Framework::CallBack<bool>([this](bool on) { backGroundMoves.push_back(on); }));
    // The flag is read at each call, so a test may change it after SetUp.
    hooks.tutorialViewActive = [this] { return tutorialViewActive; };
}

void UiFixture::TearDown() {
    engine::Paths::SetContentRoot(savedRoot_);
    HeadlessTest::TearDown();
}

void UiFixture::InitManager() {
    ui().Init();
    StepFrames(1);  // the root's start: its layers switch on
    sounds.clear();
    TakeJournal();
}

std::vector<std::string> UiFixture::TakeJournal() {
    auto out = Journal();
    Journal().clear();
    return out;
}

}  // namespace ui_test
