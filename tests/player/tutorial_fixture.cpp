/*
 * Puts the guide on a live UI with a small village of real buttons and drives it by touch.
 * Start-up brings up the player systems, then the window manager, then the village, and the guide
 * last, so that it finds its targets registered. The guide reaches the village only through the
 * finders and actions set here; the buttons, the map moves and the statistics hook write to
 * recorder lists that the tests read. Touch helpers take points with y up and turn them into the
 * engine's y-down input.
 */
#include "tests/player/tutorial_fixture.h"

#include "engine/core/node.h"
#include "engine/render/platform.h"
#include "engine/ui/event_system.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/widget_components.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/tutorial/tutorial_components.h"
#include "player/tutorial/tutorial_hooks.h"
#include "player/tutorial/tutorial_steps.h"

namespace Game::testing {

using Framework::MyButton;

void TutorialTest::SetUp() {
    PlayerTest::SetUp();
    StartSystems();
    StartUi();
}

// The order matters: windows and widgets are registered before the manager's Init(), and the
// village hangs under the UI root, so it is built after it. The hooks are in place before the
// guide's own Init(), so whatever that reports or grants is not missed.
void TutorialTest::StartUi() {
    RegisterTutorialWindows();
    Framework::RegisterWidgetComponents();
    Framework::FeatureHooks::Get().addItems = [](const std::vector<TolvaneConfig::RewardItem>& items) {
        Framework::SystemControl::Get<StagePropertySystem>()->AddItem(items);
    };
    Framework::UIManager::Instance().Init();
    StepFrames(1);
    BuildVillage();
    InstallTutorial();
    Framework::StartupHooks::Get().newUserGuideEvent = [this](int id, const std::string&) { statistics.push_back(id); };
    tutorial().Init();
}

// The lists are cleared before StartUi() because BuildVillage() appends four new slots. Without
// this slots[0] would still be a button from before the restart.
void TutorialTest::RestartGame() {
    Restart();
    slots.clear();
    clicks.clear();
    mapScrolls.clear();
    statistics.clear();
    StartUi();
}

// The node stays inactive until its rect, image and button are in place, so it is never live half
// built. The handler copies the name, since it runs long after this call has returned.
MyButton* TutorialTest::MakeButton(const std::string& name, engine::Vec2 pos) {
    engine::Node* n = engine::Node::Create(name, village_);
    n->SetActive(false);
    n->rect().anchoredPosition = pos;
    n->rect().sizeDelta = {100, 100};
    n->AddComponent<engine::Image>();
    auto* b = n->AddComponent<MyButton>();
    n->SetActive(true);
    Framework::UIUtils::ButtonAddListener(b, std::function<void()>([this, name] { clicks.push_back(name); }));
    return b;
}

void TutorialTest::BuildVillage() {
    village_ = engine::Node::Create("TestVillage", Framework::UIRoot::Instance()->normalRoot);
    village_->rect().Stretch();
    // The slots stand 160 apart and 100 wide, at x = -240, -80, 80 and 240, so they never overlap.
    for (int i = 0; i < 4; ++i) slots.push_back(MakeButton("slot" + std::to_string(i), {-240.0f + 160 * i, 300}));
    upgradeBtn = MakeButton("upgradeBtn", {-200, -100});
    recycleGoldButton = MakeButton("recycleGoldButton", {200, -100});
    menuPVEBtn = MakeButton("PVEBtn", {0, -500});

    // The finder reads slots when it is called, not when it is set. An index outside the list
    // gives nullptr.
    TutorialSteps::SetFinder(TutorialTarget::BuildSlot, [this](std::string_view, int index) -> MyButton* {
        return index >= 0 && index < static_cast<int>(slots.size()) ? slots[index] : nullptr;
    });
    TutorialSteps::SetFinder(
        TutorialTarget::ProductBuildingView, [this](std::string_view member, int type) -> MyButton* {
            // Only building type 11000 exists in this village; another type or an unknown member
            // name finds no button.
            if (type != 11000) return nullptr;
            return member == "upgradeBtn" ? upgradeBtn : member == "recycleGoldButton" ? recycleGoldButton : nullptr;
        });
    TutorialSteps::SetAction(TutorialFeatureAction::MapMoveScreen,
                             [this](bool right) { mapScrolls.push_back(right ? "right" : "back"); });
    TutorialSteps::SetAction(TutorialFeatureAction::MapTutorialMoveScreen,
                             [this](bool) { mapScrolls.push_back("guided right"); });
}

// Gives -1 unless the view is shown, a guide is running and a step is defined, so one comparison
// checks all of these.
int TutorialTest::ShownStep() {
    return ViewShown() && tutorial().isTutorialing && tutorial().define ? tutorial().define->ID : -1;
}

void TutorialTest::StartChain(int firstID) {
    tutorial().model->CurID(firstID);
    Framework::UIManager::Instance().ShowUIForms<TutorialView>();
    StepFrames(2);  // the opening's input blocker goes down; the hand and the hole settle
}

// Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button.
engine::Vec2 TutorialTest::Centre(MyButton* b) {
    const auto c = b->node()->rect().GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// The screen is 1280 high: a point at y 940 from the bottom is touched at 1280 - 940 = 340 from
// the top.
void TutorialTest::TapAt(engine::Vec2 p) { engine::EventSystem::Tap(p.x, 1280 - p.y); }
void TutorialTest::TapOn(MyButton* b) { TapAt(Centre(b)); }

void TutorialTest::Drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    engine::PlatformEvent e;
    e.type = engine::PlatformEventType::PointerDown;
    e.x = from.x;
    e.y = 1280 - from.y;
    engine::EventSystem::Process(e);
    e.type = engine::PlatformEventType::PointerMove;
    // Counting from 1 to moves makes the last move land exactly on the end point, and the release
    // then reuses that position. With 8 moves over 80 pixels each step is 10.
    for (int i = 1; i <= moves; ++i) {
        e.x = from.x + (to.x - from.x) * i / moves;
        e.y = 1280 - (from.y + (to.y - from.y) * i / moves);
        engine::EventSystem::Process(e);
    }
    e.type = engine::PlatformEventType::PointerUp;
    engine::EventSystem::Process(e);
}

int TutorialTest::Diamonds() { return Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(); }

}  // namespace Game::testing
