// Start-up from the logo to the game scene: the logo fade, the update, the held game scene, the
// controller steps one per frame in their order, the window steps, the opening of the first run
// with its funnel events, the three last start-up tasks, and a second run without the opening.
#include <gmock/gmock.h>

#include "engine/assets/asset_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/reset.h"
#include "engine/core/scene.h"
#include "engine/templates/builtin_components.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/asset_helpers.h"
#include "framework/game_enter_controller.h"
#include "framework/game_mgr.h"
#include "framework/load_engine.h"
#include "framework/logo_controller.h"
#include "framework/media/audio_manager.h"
#include "framework/opening_controller.h"
#include "framework/startup_scenes.h"
#include "framework/startup_steps.h"
#include "framework/update_screen.h"
#include "tests/framework/startup_fixture.h"

namespace Framework::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Runs the start-up headlessly, one frame at a time, and judges it by which frame each step ran
// on. Full runs go through Run: Install puts recording callbacks into the start-up's slots, the
// game is started, and a probe watches every frame until the entry controller reports its last
// task done. Both write into one Record, held by reference, so it has to outlive the run. Checks
// compare distances between frames, not absolute numbers. Restart imitates a new process for
// repeated runs, while the remaining tests build the opening, the step list, the asset helpers or
// the update screen alone.
std::int64_t Frame() { return engine::Time::FrameCount(); }

class StartupSequenceTest : public StartupTest {
protected:
    // What start-up did, frame by frame.
    struct Record {
        // Label and frame in the order of the calls; a step that runs twice is entered twice.
        std::vector<std::pair<std::string, std::int64_t>> steps;
        std::vector<std::pair<int, std::string>> funnel;
        // -1 means not seen yet. The probe writes these frame fields only while they are negative,
        // so they keep the first frame on which the condition held.
        std::int64_t loadEndFrame = -1;
        std::int64_t mainActiveFrame = -1;
        bool blackLayerBeforeActivation = false;
        bool activatedBeforeLoadEnd = false;
        bool updateSceneBeforeFade = false;
        std::int64_t musicMutedFrame = -1;
        bool musicFrame = false;
    };

    // The controllers of three slots, every window step and every hook of the last tasks record
    // the frame they ran on.
    void Install(Record& r) {
        // The lambda holds the Record by reference and is copied into the callbacks below, so the
        // Record must stay alive while frames are stepped with these callbacks in place.
        auto note = [&r](std::string what) { r.steps.emplace_back(std::move(what), Frame()); };
        for (auto slot : {StartupController::TutorialController, StartupController::BuildingController,
                          StartupController::UIGiftController}) {
            // A slot takes a function that returns the initialiser. The outer call is noted as
            // "fetch" and the returned one as "init", which lets a test tell when a controller was
            // asked for from when it was started.
            StartupSteps::SetController(slot, [slot, note]() -> std::function<void()> {
                note(std::string("fetch ") + ToString(slot));
                return [slot, note] { note(std::string("init ") + ToString(slot)); };
            });
        }
        // The index is cast to StartupWindow below, so the names must stand in the order of that
        // enum, with at least kStartupWindowCount entries.
        const char* windows[] = {"UIBackGround", "UIMenu", "UITopInfoView", "UIArrow", "FXManager"};
        for (int i = 0; i < kStartupWindowCount; ++i)
            StartupSteps::SetWindow(static_cast<StartupWindow>(i), [note, w = std::string(windows[i])] { note(w); });
        auto& hooks = StartupHooks::Get();
        hooks.newUserGuideEvent = [&r](int step, const std::string& text) { r.funnel.emplace_back(step, text); };
        hooks.merchantsLoadAllEnterpriseInfo = [note] { note("merchants"); };
        hooks.sceneUnlockModelInit = [note] { note("milestone talks"); };
        hooks.newDayNotify = [note] { note("day change"); };
        hooks.preloadRewardsWindow = [note] { note("reward window"); };
        // Unlike its neighbours this hook records nothing: it is wired to the asset manager's own
        // unload, so a run really drops unused assets.
        hooks.unloadUnusedAssets = &engine::AssetManager::UnloadUnusedAssets;
    }

    // Runs the game from its logo until the last start-up task, watching each frame.
    void Run(Record& r, bool skipOpening = false) {
        // Must come before StartGame, or the earliest fetches could pass without being recorded.
        Install(r);
        StartupScenes::StartGame();
        // The lambda is both the probe and the stop condition. A fatal failure here leaves only
        // Run, not the calling test, which then goes on with whatever was recorded so far.
        ASSERT_TRUE(StepUntil(
            [&] {
                // Looked up afresh each time and tested for null below, because the controller
                // does not exist during the first scenes.
                auto* entry = GameEnterController::Existing();
                const std::string scene = engine::SceneManager::Active().name();
                if (scene == "AssetsUpdate" && engine::Time::GameTime() < LogoController::kFadeSeconds)
                    r.updateSceneBeforeFade = true;
                if (entry && entry->loadEnd && r.loadEndFrame < 0) r.loadEndFrame = Frame();
                // The music is silent from the audio step of the loading until the last tasks.
                if (auto* audio = AudioManager::Instance(); audio && audio->MusicSource) {
                    const bool muted = audio->MusicSource->mute();
                    if (muted && r.musicMutedFrame < 0) r.musicMutedFrame = Frame();
                    // Sound coming back counts only after a mute was seen; otherwise a source that
                    // starts unmuted would be taken for the end of the silence. The musicFrame
                    // flag then stops later frames from adding the entry again.
                    if (!muted && r.musicMutedFrame >= 0 && !r.musicFrame) {
                        r.musicFrame = true;
                        r.steps.emplace_back("music", Frame());
                    }
                }
                if (scene == "Main" && r.mainActiveFrame < 0) {
                    r.mainActiveFrame = Frame();
                    // Sampled once, on the first frame with Main active. A missing entry
                    // controller counts as activated too early.
                    r.activatedBeforeLoadEnd = !(entry && entry->loadEnd);
                    r.blackLayerBeforeActivation = entry && entry->Image;
                }
                // Presses the button on each frame while the opening exists, so the skip comes as
                // soon as the button can be found.
                if (skipOpening && entry && entry->moviePrefab()) {
                    if (auto* skip = entry->moviePrefab()->Find("SkipBtn"))
                        if (auto* button = skip->GetComponent<engine::Button>()) button->Press();
                }
                // The run ends here, so frames stepped afterwards are no longer seen by the probe;
                // only the installed callbacks still write to the Record.
                return entry && entry->openGameSceneDone();
            },
            2000));
    }

    // Gives the first match. A step that never ran is a non-fatal failure and yields -1, since a
    // function returning a value cannot use the ASSERT macros; the caller's comparisons still go
    // ahead.
    std::int64_t FrameOf(const Record& r, const std::string& what) const {
        for (const auto& [name, frame] : r.steps)
            if (name == what) return frame;
        ADD_FAILURE() << "never ran: " << what;
        return -1;
    }

    // The process ends and starts again on the same data folder.
    void Restart() {
        LogSystem::DestroyInstance();
        // The stepped clock, seed and network state are set after the reset so that it cannot undo
        // them. The server address is left to the caller, which starts the server again or sets
        // the override.
        engine::Resets::ResetAll();
        engine::Time::UseSteppedClock(engine::Time::kDefaultStep);
        engine::Random::Seed(kSeed);
        engine::net::Reachability::Reset();
        engine::net::Reachability::SetOverride(engine::net::NetworkReach::ViaLocalArea);
    }
};

TEST_F(StartupSequenceTest, FirstRunPlaysTheOpeningAndASecondRunDoesNot) {
    StartServer();
    // An asset loaded before the logo and dropped without a release goes with the logo scene.
    const auto dropped = std::filesystem::path(engine::Paths::ContentRoot()) / "Assets/Logo/dropped.txt";
    ASSERT_TRUE(engine::file::CreateDirectories(dropped.parent_path()));
    ASSERT_TRUE(engine::file::WriteAll(dropped, "logo"));
    engine::AssetManager::Load("Assets/Logo/dropped.txt", engine::AssetKind::Text);
    // The returned request is thrown away, yet its reference still counts; nothing in the test
    // gives it back, so the 0 expected after the run must come from start-up itself.
    ASSERT_EQ(engine::AssetManager::RefCount("Assets/Logo/dropped.txt", engine::AssetKind::Text), 1);
    Record first;
    Run(first);
    EXPECT_EQ(engine::AssetManager::RefCount("Assets/Logo/dropped.txt", engine::AssetKind::Text), 0);
    auto* entry = GameEnterController::Existing();
    ASSERT_TRUE(entry);

    EXPECT_FALSE(first.updateSceneBeforeFade);
    EXPECT_FALSE(first.activatedBeforeLoadEnd);
    EXPECT_TRUE(first.blackLayerBeforeActivation);
    EXPECT_TRUE(entry->IsFirst);
    EXPECT_THAT(first.funnel, ElementsAre(Pair(1, "进入游戏"), Pair(2, "开始片头动画"), Pair(3, "动画结束")));
    EXPECT_EQ(engine::Prefs::GetInt("FirstEnterGame"), 1);
    EXPECT_FALSE(entry->Image);  // the black layer went with the opening
    EXPECT_TRUE(Logged(engine::LogType::Info, "GameScene  Enter"));

    // Controllers are fetched in their order while the list is built, then initialise one per
    // frame in that order (slot 1 at once); the windows follow, one per frame.
    const auto fetch = FrameOf(first, "fetch TutorialController");
    EXPECT_EQ(FrameOf(first, "fetch BuildingController"), fetch);
    EXPECT_EQ(FrameOf(first, "fetch UIGiftController"), fetch);
    EXPECT_EQ(FrameOf(first, "init TutorialController"), fetch);
    // With one step per frame and slot 1 on the fetch frame, step n runs at fetch + n - 1: +8 is
    // the ninth step and +31 the thirty-second. The slots between, which Install does not set,
    // therefore still use up their frames. The windows follow as steps 33 to 37, at +32 to +36.
    EXPECT_EQ(FrameOf(first, "init BuildingController"), fetch + 8);
    EXPECT_EQ(FrameOf(first, "init UIGiftController"), fetch + 31);
    EXPECT_EQ(FrameOf(first, "UIBackGround"), fetch + 32);
    EXPECT_EQ(FrameOf(first, "UIMenu"), fetch + 33);
    EXPECT_EQ(FrameOf(first, "UITopInfoView"), fetch + 34);
    EXPECT_EQ(FrameOf(first, "UIArrow"), fetch + 35);
    EXPECT_EQ(FrameOf(first, "FXManager"), fetch + 36);
    EXPECT_GT(first.loadEndFrame, FrameOf(first, "FXManager"));

    // The last start-up tasks: after the opening, on three consecutive frames, once each.
    const auto last = FrameOf(first, "merchants");
    EXPECT_GT(last, first.mainActiveFrame);
    // This entry comes from the probe and "merchants" from a hook, so equal numbers mean the sound
    // returned within the very frame that ran the first task.
    EXPECT_EQ(FrameOf(first, "music"), last);
    EXPECT_EQ(FrameOf(first, "milestone talks"), last + 1);
    EXPECT_EQ(FrameOf(first, "day change"), last + 2);
    EXPECT_EQ(FrameOf(first, "reward window"), last + 2);
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(std::count_if(first.steps.begin(), first.steps.end(), [](auto& s) { return s.first == "music"; }), 1);

    // The saved FirstEnterGame value of 1 is what makes the next run skip the opening, so the data
    // folder must survive this call.
    Restart();
    StartServer();
    Record second;
    Run(second);
    // Fetched again because the earlier pointer belongs to the run that was just reset.
    entry = GameEnterController::Existing();
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->IsFirst);
    EXPECT_TRUE(second.funnel.empty());
    EXPECT_FALSE(second.blackLayerBeforeActivation);
    EXPECT_FALSE(entry->moviePrefab());
    // With no opening to wait for, the music is back no later than one frame after loading ends.
    EXPECT_LE(FrameOf(second, "music") - second.loadEndFrame, 1);
}

TEST_F(StartupSequenceTest, SkippingTheOpeningEndsItAtOnce) {
    StartServer();
    Record r;
    Run(r, /*skipOpening=*/true);
    // A skipped opening reports the same three funnel events as one watched to its end.
    EXPECT_THAT(r.funnel, ElementsAre(Pair(1, "进入游戏"), Pair(2, "开始片头动画"), Pair(3, "动画结束")));
    // The opening lasts 9 s; a skip at once ends it within half a second, past the last segment's
    // brief showing that ends it.
    const auto opening = FrameOf(r, "merchants") - r.loadEndFrame;
    EXPECT_LT(opening, 15);
    EXPECT_EQ(engine::Prefs::GetInt("FirstEnterGame"), 1);
}

// The opening as start-up makes it: the built-in template under the entry object.
engine::Node* MakeOpening(engine::Node* entry) {
    // The component types have to be known before the template that uses them is instantiated.
    OpeningController::RegisterTypes();
    return engine::AssetManager::InstantiateResource(GameEnterController::MOVIE_PREFAB_PATH, entry);
}

TEST_F(StartupSequenceTest, OnlyTheLastSegmentEndsTheOpening) {
    engine::Node* entryNode = engine::Node::Create("GameEnterController");
    auto* entry = entryNode->AddComponent<GameEnterController>();
    engine::Node* movie = MakeOpening(entryNode);
    ASSERT_TRUE(movie);
    ASSERT_TRUE(movie->Find("Story1") && movie->Find("Story3") && movie->Find("SkipBtn"));
    StepFrames(1);  // the timeline shows its first segment
    EXPECT_TRUE(movie->Find("Story1")->ActiveSelf());
    // The segments are switched by hand in place of the timeline. Hiding the first or second must
    // leave isPlayAudio unset.
    movie->Find("Story1")->SetActive(false);
    movie->Find("Story2")->SetActive(true);
    movie->Find("Story2")->SetActive(false);
    EXPECT_FALSE(entry->isPlayAudio);
    movie->Find("Story3")->SetActive(true);
    // No frame is stepped between hiding the segment and the checks, so the ending has to be
    // handled inside SetActive itself.
    movie->Find("Story3")->SetActive(false);
    EXPECT_TRUE(entry->isPlayAudio);
    EXPECT_EQ(engine::Prefs::GetInt("FirstEnterGame"), 1);
}

// Damaged tables or an unusable save key stop start-up with the reason and "退出": no system is
// created (so nothing can be saved over the player's files) and the game scene is never let in.
TEST_F(StartupSequenceTest, UnusableTablesOrSaveKeyStopStartupWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& content)> damage;
        // Looked for as a part of the box's text, which may say more.
        const char* reason;
    };
    const Case cases[] = {
        {"one flipped table byte",
         [](const fs::path& content) {
             const fs::path file = content / "Assets/GameAssets/ConfigDefine/Table.bytes";
             auto bytes = *engine::file::ReadAll(file);
             // Flips the lowest bit of the middle byte, for example 0x40 to 0x41, so the file
             // keeps its size and only its content is wrong.
             bytes[bytes.size() / 2] ^= 0x01;
             engine::file::WriteAll(file, bytes);
         },
         "配置表加载失败：combine file crack!"},
        {"no key setting", [](const fs::path& content) { fs::remove(content / "Settings/security.json"); },
         "存档密钥设置无法使用"},
    };
    StartServer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of the game's content; otherwise the damaged table
        // would still be there when the missing key is tried.
        fs::remove_all(content_);
        fs::copy(VILLAGE_CONTENT_DIR, content_, fs::copy_options::recursive);
        c.damage(content_);
        Record r;
        Install(r);
        StartupScenes::StartGame();
        auto box = WaitForBox();
        ASSERT_TRUE(box);
        EXPECT_NE(box->content.find(c.reason), std::string::npos) << box->content;
        EXPECT_EQ(box->okText, "退出");
        // Gives start-up time to go on by mistake. An empty step list then shows that no
        // controller was even fetched, let alone initialised.
        StepFrames(30);
        EXPECT_TRUE(r.steps.empty());
        EXPECT_NE(engine::SceneManager::Active().name(), "Main");
        box->Press(MessageBox::EventId::Ok);
        // Quitting is only a request here, so the test process lives on and can restart for the
        // next case.
        EXPECT_TRUE(engine::Application::IsQuitRequested());
        Restart();
        // The server was started once before the loop and keeps its port; only the address
        // override has to be set again after the restart.
        ServerHost::SetOverride("http://127.0.0.1:" + std::to_string(server_->Port()));
    }
}

TEST_F(StartupSequenceTest, QuitDuringTheOpeningLeavesTheFirstRunFlagUnset) {
    engine::Node* entryNode = engine::Node::Create("GameEnterController");
    entryNode->AddComponent<GameEnterController>();
    engine::Node* movie = MakeOpening(entryNode);
    ASSERT_TRUE(movie);
    // Destroying the entry takes the opening down while its last segment is showing. That must not
    // pass for the segment ending, or a player who quits midway would never see the opening again.
    movie->Find("Story3")->SetActive(true);
    engine::Node::DestroyImmediate(entryNode);
    EXPECT_EQ(engine::Prefs::GetInt("FirstEnterGame", 0), 0);
}

TEST(LoadActionList, AnEmptyListCompletesAtOnceAndStepsAddedOnTheWayRun) {
    // This test has no fixture, so it clears the shared state itself, before and after.
    test_support::ResetAllSingletons();
    std::vector<LoadEngine> none;
    bool done = false;
    // A started job runs at once up to its first wait; an empty list has none, so the callback
    // fires before any frame is stepped.
    engine::Jobs::Start(LoadActionList(&none, [&] { done = true; }));
    EXPECT_TRUE(done);

    std::vector<LoadEngine> list;
    std::vector<int> ran;
    list.emplace_back([&] {
        ran.push_back(1);
        // Appending while the list is being run can move the vector's storage, so the runner must
        // not hold a reference or iterator to a step across its callback, and must read the size
        // anew.
        list.emplace_back([&] { ran.push_back(2); });
    });
    list.emplace_back(nullptr);  // a step without a callback still takes its frame
    done = false;
    engine::Jobs::Start(LoadActionList(&list, [&] { done = true; }));
    // Trace: starting runs step 0, which appends step 2. The first frame begins the empty step 1,
    // the second completes it and runs step 2, and the third completes that and calls the end
    // callback.
    EXPECT_THAT(ran, ElementsAre(1));
    engine::FrameLoop::Step();
    EXPECT_FALSE(list[1].isComplete);
    engine::FrameLoop::Step();
    EXPECT_THAT(ran, ElementsAre(1, 2));
    EXPECT_FALSE(done);
    engine::FrameLoop::Step();
    EXPECT_TRUE(done);
    EXPECT_TRUE(list[0].isComplete);
    EXPECT_FALSE(list[0].isNext);
    test_support::ResetAllSingletons();
}

TEST_F(StartupSequenceTest, AssetHelpersHandOutRequestsAndLogMissingAssets) {
    engine::RegisterEngineComponents();
    engine::AssetRequestPtr request;
    engine::Node* screen =
        InstantiateAssets(std::string("Resources/") + UpdateScreen::kResourcePath + ".json", request);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->Find("MessageBox/Panel/OkBtn"));
    const std::string* text = nullptr;
    engine::AssetRequestPtr textRequest;
    text = LoadAsset<std::string>("Resources/Address", textRequest);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "http://127.0.0.1:18620/update/");
    EXPECT_EQ(engine::AssetManager::RefCount("Resources/Address", engine::AssetKind::Text), 1);
    // One call releases both requests, which brings the text's count from 1 back to 0. The text
    // pointer is not read after this.
    UnLoadAssetList({request, textRequest});
    EXPECT_EQ(engine::AssetManager::RefCount("Resources/Address", engine::AssetKind::Text), 0);

    // A missing asset is reported by a null result and an error in the log.
    EXPECT_FALSE(InstantiateAssets("Assets/Missing.json", request));
    EXPECT_TRUE(Logged(engine::LogType::Error, "加载的Assets为空 path:Assets/Missing.json"));
    EXPECT_FALSE(LoadAsset<std::string>("Assets/Missing.txt", request));
    EXPECT_TRUE(Logged(engine::LogType::Error, "资源加载的asset为空 请检查! AssetsPath:Assets/Missing.txt Type:"));
    EXPECT_FALSE(InstantiateObjectByResources("Prefab/Missing"));
    EXPECT_TRUE(Logged(engine::LogType::Error, "InstantiateGameObject obj is null Path:Prefab/Missing"));
    EXPECT_TRUE(InstantiateObjectByResources(UpdateScreen::kResourcePath));
}

TEST_F(StartupSequenceTest, TheUpdateScreenShowsTheBoxAndItsButtonsAnswerIt) {
    engine::RegisterEngineComponents();
    engine::Node* node = InstantiateObjectByResources(UpdateScreen::kResourcePath);
    ASSERT_TRUE(node);
    auto* screen = node->AddComponent<UpdateScreen>();
    screen->OnMessage("正在获取版本信息...");
    screen->OnProgress(0.5f);
    EXPECT_EQ(node->Find("ProgressText")->GetComponent<engine::Text>()->text, "正在获取版本信息...");
    EXPECT_FLOAT_EQ(node->Find("ProgressBack/ProgressFill")->GetComponent<engine::Image>()->fillAmount(), 0.5f);
    EXPECT_EQ(node->Find("Version")->GetComponent<engine::Text>()->text, "version:1.0.0");

    // Empty until a button is pressed, so no answer cannot be mistaken for one of the event ids.
    std::optional<MessageBox::EventId> answer;
    auto box =
        MessageBox::Show("提示", "请检查网络连接状态", "重试", "退出", [&](MessageBox::EventId b) { answer = b; });
    // The screen takes up the box on its next frame, not inside Show.
    StepFrames(1);
    EXPECT_TRUE(node->Find("MessageBox")->ActiveSelf());
    EXPECT_EQ(node->Find("MessageBox/Panel/Content")->GetComponent<engine::Text>()->text, "请检查网络连接状态");
    EXPECT_EQ(node->Find("MessageBox/Panel/OkBtn/Label")->GetComponent<engine::Text>()->text, "重试");
    node->Find("MessageBox/Panel/NoBtn")->GetComponent<engine::Button>()->Press();
    // The answer arrives within Press, but the panel stays up until the following frame hides it.
    EXPECT_EQ(answer, MessageBox::EventId::No);
    StepFrames(1);
    EXPECT_FALSE(node->Find("MessageBox")->ActiveSelf());
}

}  // namespace
}  // namespace Framework::testing
