// The game's buttons: binding, the click pipeline with its sounds, the pause modes, and the
// tutorial's pause and release of every bound button.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/event_center.h"
#include "framework/ui/ui_animator.h"
#include "framework/ui/ui_utils.h"
#include "tests/framework/ui_fixture.h"

namespace {

using namespace ui_test;
using Framework::MyButton;
using Framework::MyButtonFlag;
using Framework::MyToggle;
using Framework::UIUtils;
using Strings = std::vector<std::string>;

// Gives each test a canvas and a row of equal buttons that can be tapped by their slot number.
class MyButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = engine::Node::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }
    // A 100 x 100 button with an image, in column `slot` of the canvas's bottom row.
    MyButton* MakeButton(int slot, bool colourMode = false) {
        engine::Node* n = engine::Node::Create("Btn" + std::to_string(slot), canvas_);
        n->SetActive(false);  // fields first, as a template sets them
        auto& rt = n->rect();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        // Columns are 120 apart and buttons 100 wide, which leaves a gap of 20, so a tap on one
        // slot cannot land on its neighbour.
        rt.anchoredPosition = {slot * 120.0f, 0};
        rt.sizeDelta = {100, 100};
        n->AddComponent<engine::Image>();
        auto* b = n->AddComponent<MyButton>();
        // Chooses how the button pauses: true greys the image with _DisableColor and leaves
        // interactable alone, false switches interactable off.
        b->btnStateSpec = colourMode;
        b->_DisableColor = {90, 90, 90, 255};
        n->SetActive(true);
        return b;
    }
    // Hits the middle of the button. Taps count y from the top while the buttons sit at the
    // bottom, hence 1280 - 50; slot 2 is tapped at x = 290, inside its span from 240 to 340.
    static void Tap(int slot) { engine::EventSystem::Tap(slot * 120.0f + 50, 1280 - 50); }

    engine::Node* canvas_ = nullptr;
};

TEST_F(MyButtonTest, RebindingReplacesTheHandlerAndRegistersOnce) {
    MyButton* b = MakeButton(0);
    Strings calls;
    UIUtils::ButtonAddListener(b, std::function<void()>([&] { calls.push_back("first"); }));
    UIUtils::ButtonAddListener(b, std::function<void()>([&] { calls.push_back("second"); }));
    Tap(0);
    EXPECT_EQ(calls, (Strings{"second"}));
    // The second binding took the place of the first, both on the click event and in the cache, so
    // one tap gives one call.
    EXPECT_EQ(b->onClick.ListenerCount(), 1);
    EXPECT_EQ(UIUtils::buttonsCache().size(), 1u);

    MyButton* seen = nullptr;
    // This overload hands the handler the button that was clicked, so one function can serve
    // several buttons.
    UIUtils::ButtonAddListener(b, std::function<void(MyButton*)>([&](MyButton* which) { seen = which; }));
    b->clickAction();  // a click on the player's behalf
    EXPECT_EQ(seen, b);

    UIUtils::ButtonRemoveListener(b);
    EXPECT_EQ(b->onClick.ListenerCount(), 0);
    // Removing the listener stops real clicks, but code that calls clickAction directly can still
    // run the last bound handler.
    EXPECT_TRUE(b->clickAction);  // the recorded action stays

    // A null button is reported in the log and otherwise ignored.
    UIUtils::ButtonAddListener(nullptr, std::function<void()>([] {}));
    EXPECT_TRUE(Logged(engine::LogType::Error, "btn or func is null!!"));
}

TEST_F(MyButtonTest, ClickSoundsAndWhatStopsAClick) {
    struct Case {
        const char* what;
        // When true, the sound is taken from customAudioClip, and a blank name there means
        // silence. When false, the click plays "ui_btn".
        bool isPlayDefaultClip;
        const char* custom;
        bool interactable;
        bool colourPaused;
        Strings sounds;
        int handled;
    } cases[] = {
        {"plain click", false, "", true, false, {"ui_btn"}, 1},
        {"own sound", true, "coin", true, false, {"coin"}, 1},
        {"own sound left blank", true, "  ", true, false, {}, 1},
        {"not interactable: sound, no handler", false, "", false, false, {"ui_btn"}, 0},
        {"paused by colour: nothing at all", false, "", true, true, {}, 0},
    };
    int slot = 0;
    for (auto& c : cases) {
        // Earlier buttons stay on the canvas, so each case gets the next slot and its own tap
        // position.
        MyButton* b = MakeButton(slot, c.colourPaused);
        b->isPlayDefaultClip = c.isPlayDefaultClip;
        b->customAudioClip = c.custom;
        int handled = 0;
        UIUtils::ButtonAddListener(b, std::function<void()>([&] { ++handled; }));
        if (!c.interactable) b->SetInteractable(false);
        if (c.colourPaused) b->PauseClick();
        // Clears what earlier cases played, so that the comparison covers this tap alone.
        sounds.clear();
        Tap(slot++);
        EXPECT_EQ(sounds, c.sounds) << c.what;
        EXPECT_EQ(handled, c.handled) << c.what;
    }
}

// The tutorial's pause must remember which buttons it switched off itself, because its release may
// touch no others. The five buttons cover both pause modes, one already off, the spared target and
// one that has been destroyed.
TEST_F(MyButtonTest, TutorialPauseReleasesExactlyWhatItPaused) {
    MyButton* plain = MakeButton(0);
    MyButton* colour = MakeButton(1, true);
    MyButton* disabled = MakeButton(2);
    MyButton* target = MakeButton(3);
    MyButton* gone = MakeButton(4);
    for (MyButton* b : {plain, colour, disabled, target, gone})
        UIUtils::ButtonAddListener(b, std::function<void()>([] {}));
    disabled->SetInteractable(false);  // a feature switched it off on its own
    // Destroyed after it was bound, so the pause below has to cope with a button that was
    // registered and no longer exists.
    engine::Node::DestroyImmediate(gone->node());

    UIUtils::TutorialPauseAllButtonClick(target);
    EXPECT_FALSE(plain->interactable());
    // A colour pause leaves interactable true; the state is held in _SpriteInteractable and shown
    // by the tint.
    EXPECT_TRUE(colour->interactable());
    EXPECT_FALSE(colour->_SpriteInteractable);
    EXPECT_EQ(colour->node()->GetComponent<engine::Image>()->color, (engine::Color{90, 90, 90, 255}));
    EXPECT_TRUE(target->interactable());
    // Only plain and colour are remembered: target was spared, disabled was off already and gone
    // is dead.
    EXPECT_EQ(UIUtils::pauseButtonCache().size(), 2u);

    sounds.clear();
    Tap(1);  // paused by colour: silent
    EXPECT_TRUE(sounds.empty());

    UIUtils::TutorialAllowAllButtonClick();
    EXPECT_TRUE(plain->interactable());
    EXPECT_TRUE(colour->_SpriteInteractable);
    EXPECT_EQ(colour->node()->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_FALSE(disabled->interactable());  // was not the tutorial's to release
    EXPECT_TRUE(UIUtils::pauseButtonCache().empty());

    // The plain pause and allow walk every live button, remembering nothing.
    UIUtils::PauseAllButtonClick();
    // Unlike the tutorial's pause, this one takes no exception, so target goes off too.
    EXPECT_FALSE(target->interactable());
    UIUtils::AllowAllButtonClick();
    // Since nothing was remembered, the allow also switches on the button that a feature had
    // turned off. Code that needs such a state kept has to use the tutorial pair.
    EXPECT_TRUE(disabled->interactable());
}

TEST_F(MyButtonTest, TogglesPauseAndBindTheSameWay) {
    engine::Node* n = engine::Node::Create("Tgl", canvas_);
    auto* t = n->AddComponent<MyToggle>();
    std::vector<bool> values;
    UIUtils::ToggleAddListener(t, [&](bool on) { values.push_back(on); });
    // The second handler records the opposite value, so the single false below proves both that it
    // ran and that the first one was replaced.
    UIUtils::ToggleAddListener(t, [&](bool on) { values.push_back(!on); });
    t->SetIsOn(true);
    EXPECT_EQ(values, (std::vector<bool>{false}));
    EXPECT_EQ(UIUtils::togglesCache().size(), 1u);
    UIUtils::TutorialPauseAllToggleClick();
    EXPECT_FALSE(t->interactable());
    UIUtils::TutorialAllowAllToggleClick();
    EXPECT_TRUE(t->interactable());
}

TEST_F(MyButtonTest, MapDragPausesSubscribedButtonsAndFlagsCheckTheirValue) {
    engine::Node* n = engine::Node::Create("MapBtn", canvas_);
    n->SetActive(false);
    n->AddComponent<engine::Image>();
    auto* b = n->AddComponent<MyButton>();
    // Set while the node is inactive, so the flag is in place when activation lets the button
    // subscribe to ClickedEvent.
    b->isAddListener = true;
    n->SetActive(true);
    using Framework::EventCenter, Framework::EventMsgType;
    EventCenter::Broadcast(EventMsgType::ClickedEvent, false);  // the map starts moving
    EXPECT_FALSE(b->interactable());
    // The event's value is passed on as the button's state: false blocks clicks during the drag,
    // true gives them back.
    EventCenter::Broadcast(EventMsgType::ClickedEvent, true);
    EXPECT_TRUE(b->interactable());

    b->ChangeButtonFlag(MyButtonFlag::NotClick_Done);
    EXPECT_FALSE(b->interactable());
    b->ChangeButtonFlag(MyButtonFlag::CanClick);
    EXPECT_TRUE(b->interactable());
    // A value with no entry among the flags throws instead of being ignored.
    EXPECT_THROW(b->ChangeButtonFlag(static_cast<MyButtonFlag>(3)), std::out_of_range);
    // With a null sprite the whole change is refused: the error is logged and the button stays
    // clickable, although NotClick was asked for.
    b->ChangeButtonFlag(MyButtonFlag::NotClick, nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Error, "ChangeButton Sprite is null"));
    EXPECT_TRUE(b->interactable());  // changed nothing

    engine::Node::DestroyImmediate(n);  // leaves the bus: the next drag reaches no dead button
    EventCenter::Broadcast(EventMsgType::ClickedEvent, false);
}

}  // namespace

namespace {

using namespace ui_test;
using Framework::UIUtils;

class UIUtilsTest : public UiFixture {};

TEST_F(UIUtilsTest, ReparentingClearingAndTheAnimatedPanel) {
    InitManager();
    engine::Node* a = engine::Node::Create("A", root()->normalRoot);
    engine::Node* b = engine::Node::Create("B", root()->fixedRoot);
    b->rect().anchoredPosition = {100, 0};
    engine::Node* fx = engine::Node::Create("Fx", a);
    fx->rect().anchoredPosition = {10, 20};
    const engine::Vec2 world = fx->rect().WorldPosition();
    // With true the node keeps its place on screen, so its local position is recalculated: x was
    // 10 under A at 0, and under B at 100 it becomes 10 - 100 = -90.
    UIUtils::TransSetParent(fx, b, true);
    EXPECT_EQ(fx->parent(), b);
    EXPECT_NEAR(fx->rect().WorldPosition().x, world.x, 1e-3);
    UIUtils::SetFXEffectToEffectLayer(fx);
    EXPECT_EQ(fx->parent(), root()->effectRoot);
    EXPECT_EQ(fx->rect().anchoredPosition, (engine::Vec2{-90, 20}));  // local placement kept
    // A null node is logged and nothing is moved.
    UIUtils::TransSetParent(nullptr, b, false);
    EXPECT_TRUE(Logged(engine::LogType::Error, "trans or target is null!! please check"));
    UIUtils::TransformReset(fx);
    EXPECT_EQ(fx->rect().anchoredPosition, (engine::Vec2{0, 0}));

    for (int i = 0; i < 3; ++i) engine::Node::Create("Child", a);
    UIUtils::ClearAllChildren(a);
    EXPECT_EQ(a->ChildCount(), 0);  // empty at once
    StepFrames(1);

    ui().ShowUIForms<Normal>();
    UIUtils::ChangeUIType(Window<Normal>(), Framework::UIBaseType::PopUp);
    EXPECT_EQ(Window<Normal>()->node()->parent(), root()->popupRoot);
    // Page has no root to move to here, so an error is logged, yet uiBaseType still takes the new
    // value.
    UIUtils::ChangeUIType(Window<Normal>(), Framework::UIBaseType::Page);
    EXPECT_TRUE(Logged(engine::LogType::Error, "未知的UIBaseType!!!"));
    EXPECT_EQ(Window<Normal>()->uiBaseType, Framework::UIBaseType::Page);

    // An animated sub-panel: entering fires "OnEnter"; closing waits for its "Exit" clip.
    engine::Node* panel = engine::Node::Create("Panel", root()->normalRoot);
    // Kept inactive until the controller has its states and triggers, because activation fires
    // "OnEnter" at once.
    panel->SetActive(false);
    auto* anim = panel->AddComponent<engine::Animator>();
    anim->controller.states = {{"Exit", {"Exit", 0.5f, false}, ""}};
    anim->controller.triggers = {{"OnExit", "Exit"}};
    auto* ui = panel->AddComponent<Framework::UIAnimator>();
    panel->SetActive(true);
    EXPECT_EQ(anim->FiredTriggers(), (std::vector<std::string>{"OnEnter"}));
    ui->CloseView();
    // The exit clip lasts 0.5 s: at 0.4 s the panel must still be active, and at 0.6 s it must
    // have switched itself off.
    StepSeconds(0.4);
    EXPECT_TRUE(panel->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
