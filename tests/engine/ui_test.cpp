// The canvas pass and touch input: what is drawn in which order, and which node a touch reaches.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/render/null_platform.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/object_pool.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_host.h"
#include "tests/support/headless_fixture.h"

namespace {

using namespace engine;

// Builds one event with the fields these tests need. The coordinates are window pixels with y
// down, and the flag carries the on or off state of a Pause event.
PlatformEvent Ev(PlatformEventType type, float x = 0, float y = 0, bool on = false) {
    PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.on = on;
    return e;
}

// Fixture for canvas tests. On the default screen one canvas unit equals one window pixel, so the
// helpers only flip y: a canvas height of 50 becomes window y 1230. Tests that use another window
// size or call the event system directly have to work in window pixels themselves.
class UiTest : public test_support::HeadlessTest {
protected:
    // A root canvas over the default 720 x 1280 screen.
    static Node* MakeCanvas(int order = 0) {
        Node* c = Node::Create("Canvas");
        c->AddComponent<Canvas>()->sortingOrder = order;
        return c;
    }
    // A box placed by its bottom-left corner in canvas units, with an image of that colour.
    static Node* Box(const char* name, Node* parent, float x, float y, float w, float h, Color color = Color::White()) {
        Node* n = Node::Create(name, parent);
        auto& rt = n->rect();
        // With both anchors and the pivot at the corner, anchoredPosition is the distance from the
        // parent's bottom-left corner and sizeDelta is the plain size.
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        // The image makes the box both visible in the draw list and a target for touches.
        n->AddComponent<Image>()->color = color;
        return n;
    }
    // A canvas point (y up) as the window pixel a touch reports (y down).
    static void Tap(float x, float y) { EventSystem::Tap(x, 1280 - y); }
    // Goes straight to the event system, so the touch is handled within the call and no frame has
    // to be stepped.
    static void Press(PlatformEventType type, float x, float y) { EventSystem::Process(Ev(type, x, 1280 - y)); }
    static Node* HitAt(float x, float y) { return RaycastUi(x, 1280 - y, 720, 1280).node; }
};

TEST_F(UiTest, TouchesReachTheTopmostGraphicThatTakesThem) {
    Node* canvas = MakeCanvas();
    Node* a = Box("A", canvas, 0, 0, 200, 200);
    Node* b = Box("B", canvas, 100, 100, 200, 200);
    // (150, 150) lies inside both boxes, as A covers 0..200 and B covers 100..300.
    EXPECT_EQ(HitAt(150, 150), b);  // later sibling lies on top
    EXPECT_EQ(HitAt(50, 50), a);
    EXPECT_EQ(HitAt(500, 500), nullptr);

    // A graphic that takes no touches lets them through to what lies below, instead of swallowing
    // them.
    b->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt(150, 150), a);
    b->GetComponent<Image>()->raycastTarget = true;

    // The group refuses touches for B although its image still accepts them, so either setting
    // alone is enough to let a touch pass.
    b->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitAt(150, 150), a);
    b->GetComponent<CanvasGroup>()->blocksRaycasts = true;

    // The filter does not get a point measured from B's corner: (250, 150) passes x > 200, while
    // measured from B it would be only 150. B starts at x 100, so the hole is its left half.
    b->GetComponent<Image>()->raycastFilter = [](Vec2 p) { return p.x > 200; };  // a hole on the left
    EXPECT_EQ(HitAt(150, 150), a);
    EXPECT_EQ(HitAt(250, 150), b);
    b->GetComponent<Image>()->raycastFilter = nullptr;

    b->SetActive(false);
    EXPECT_EQ(HitAt(150, 150), a);
}

TEST_F(UiTest, MasksClipTouchesAndDrawing) {
    Node* canvas = MakeCanvas();
    Node* view = Box("View", canvas, 0, 0, 100, 100);
    // Hides the mask's own image but still clips: the draw list below has a push and a pop around
    // the child, and no fill for the mask.
    view->AddComponent<Mask>()->showMaskGraphic = false;
    Node* inner = Box("Inner", view, 0, 0, 300, 300, Color{255, 0, 0, 255});
    EXPECT_EQ(HitAt(50, 50), inner);
    // The point is inside Inner, which is 300 wide, but the mask ends at 100, so the hidden part
    // cannot be touched.
    EXPECT_EQ(HitAt(200, 200), nullptr);  // outside the mask

    DrawList list = BuildUiDrawList(720, 1280);
    ASSERT_EQ(list.Commands().size(), 3u);  // push, the inner box (the mask's own graphic hidden), pop
    auto* push = std::get_if<PushClipCommand>(&list.Commands()[0]);
    ASSERT_NE(push, nullptr);
    // The clip sits at the bottom of the canvas; in window pixels its top edge is 1280 - 100 =
    // 1180.
    EXPECT_EQ(push->rect, (RectF{0, 1180, 100, 100}));
    auto* fill = std::get_if<FillRectCommand>(&list.Commands()[1]);
    ASSERT_NE(fill, nullptr);
    // The child's rect is issued whole, 1280 - 300 = 980 from the top. Cutting it down to the mask
    // is left to the clip commands around it.
    EXPECT_EQ(fill->rect, (RectF{0, 980, 300, 300}));
    EXPECT_TRUE(std::holds_alternative<PopClipCommand>(list.Commands()[2]));
}

TEST_F(UiTest, CanvasesDrawBySortingOrderAndSwitchedOffLayersVanish) {
    // Created first but given the higher order, so it must be drawn last and win over creation
    // order.
    Node* top = MakeCanvas(5);
    Box("Top", top, 0, 0, 10, 10, Color{0, 0, 255, 255});
    Node* bottom = MakeCanvas(0);
    Node* layer = Node::Create("Layer", bottom);
    // A canvas inside another one acts as a layer: it can be switched off on its own while its
    // parent canvas stays on.
    layer->AddComponent<Canvas>();
    Box("InLayer", layer, 0, 0, 10, 10, Color{0, 255, 0, 255});
    auto* group = bottom->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;

    // Builds a new draw list on each call, so the same lambda can be used before and after the
    // layer is switched off.
    auto colors = [] {
        std::vector<Color> out;
        DrawList list = BuildUiDrawList(720, 1280);
        for (auto& c : list.Commands())
            if (auto* f = std::get_if<FillRectCommand>(&c)) out.push_back(f->color);
        return out;
    };
    // The group's alpha reaches the box through the nested canvas: 255 * 0.5 = 127.5, rounded to
    // 128. The other canvas is not under the group and keeps 255.
    EXPECT_EQ(colors(), (std::vector<Color>{{0, 255, 0, 128}, {0, 0, 255, 255}}));
    // Only the canvas component is disabled; the layer's node stays active, yet its box is no
    // longer drawn.
    layer->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(colors(), (std::vector<Color>{{0, 0, 255, 255}}));
    EXPECT_EQ(HitAt(5, 5), top->Child(0));
}

TEST_F(UiTest, CanvasScalesTheReferenceToTheWindow) {
    // Half the 720 x 1280 reference in both directions, so one canvas unit becomes half a pixel.
    Screen::SetSize(SizeF{360, 640});
    Node* canvas = MakeCanvas();
    Node* box = Box("Box", canvas, 360, 640, 360, 640);
    DrawList list = BuildUiDrawList(360, 640);
    auto* fill = std::get_if<FillRectCommand>(&list.Commands().at(0));
    ASSERT_NE(fill, nullptr);
    // The box fills the upper right quarter of the canvas. Its left edge 360 becomes 180, and its
    // top edge at canvas height 1280 becomes window y 0.
    EXPECT_EQ(fill->rect, (RectF{180, 0, 180, 320}));
    // Touches are scaled the same way: (270, 100) is inside the drawn rect of x 180..360 and y
    // 0..320.
    EXPECT_EQ(RaycastUi(270, 100, 360, 640).node, box);
}

TEST_F(UiTest, FilledImageDrawsItsShare) {
    Node* canvas = MakeCanvas();
    auto* img = Box("Bar", canvas, 0, 0, 200, 20)->GetComponent<Image>();
    img->type = Image::Type::Filled;
    img->SetFillAmount(0.25f);
    DrawList list = BuildUiDrawList(720, 1280);
    auto* fill = std::get_if<FillRectCommand>(&list.Commands().at(0));
    ASSERT_NE(fill, nullptr);
    // A quarter of 200 is 50, kept at the left end. The height stays whole, with the top at 1280 -
    // 20 = 1260.
    EXPECT_EQ(fill->rect, (RectF{0, 1260, 50, 20}));
    // Origin 1 keeps the right end instead, so the fill starts at 200 - 50 = 150.
    img->fillOrigin = 1;
    list = BuildUiDrawList(720, 1280);
    // The pointer looked into the previous list's commands, so it has to be fetched again after
    // the list is replaced.
    fill = std::get_if<FillRectCommand>(&list.Commands().at(0));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->rect, (RectF{150, 1260, 50, 20}));
}

TEST_F(UiTest, ButtonClicksOnlyWhenReleasedOverItWhileInteractable) {
    Node* canvas = MakeCanvas();
    Node* node = Box("Btn", canvas, 0, 0, 100, 100);
    auto* button = node->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Tap(50, 50);
    EXPECT_EQ(clicks, 1);

    Press(PlatformEventType::PointerDown, 50, 50);
    // The press began on the button but its release hits nothing, and a click needs both on the
    // same button.
    Press(PlatformEventType::PointerUp, 400, 400);  // released elsewhere
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(50, 50);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);

    // The button's own flag is on again here; the group alone is enough to block the click.
    node->AddComponent<CanvasGroup>()->interactable = false;
    Tap(50, 50);
    EXPECT_EQ(clicks, 1);
}

// What was under a pop-up that a tap has just closed: the second tap of a double tap at that
// spot is held off for a moment; a tap elsewhere and a tap after the moment go through.
TEST_F(UiTest, PressesNearTheLastOneAreHeldForAMoment) {
    Node* canvas = MakeCanvas();
    int near = 0, far = 0;
    Box("Near", canvas, 0, 0, 200, 200)->AddComponent<Button>()->onClick.AddListener([&] { ++near; });
    Box("Far", canvas, 400, 400, 200, 200)->AddComponent<Button>()->onClick.AddListener([&] { ++far; });
    Tap(100, 100);
    ASSERT_EQ(near, 1);
    // Holds presses within 60 pixels of the last one for 0.3 s. The last press here is the tap at
    // (100, 100).
    EventSystem::HoldPressesNearLastPress(0.3f, 60);
    // About 22 pixels away, sqrt(20 * 20 + 10 * 10), which is well inside the radius.
    Tap(120, 110);  // the double tap's second touch
    EXPECT_EQ(near, 1);
    Tap(500, 500);  // somewhere else: at once
    EXPECT_EQ(far, 1);
    EventSystem::HoldPressesNearLastPress(0.3f, 60);  // around the last press, now the far one
    // The second call replaced the first hold, so this spot is free again although no time has
    // passed.
    Tap(100, 100);
    EXPECT_EQ(near, 2);
    // The tap at (100, 100) has become the last press in between, yet the hold stays here: its
    // centre is taken when the hold is set and does not follow later presses.
    Tap(500, 500);
    EXPECT_EQ(far, 1);
    // Just past the 0.3 s, so the hold has run out.
    StepSeconds(0.35);
    Tap(500, 500);
    EXPECT_EQ(far, 2);
}

// Records enter, exit and drag callbacks in the order they come, with the position of the latest
// drag callback. It does not handle presses or clicks, so those leave no entry.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::vector<std::string> seen;
    Vec2 lastPos;
    void OnPointerEnter(PointerEventData&) override { seen.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { seen.push_back("exit"); }
    void OnBeginDrag(PointerEventData& e) override { seen.push_back("begin"), lastPos = e.position; }
    void OnDrag(PointerEventData& e) override { seen.push_back("drag"), lastPos = e.position; }
    void OnEndDrag(PointerEventData& e) override { seen.push_back("end"), lastPos = e.position; }
};

// Destroys its own node while its handler is still running. The component goes with the node, so
// nothing may use it after the call, and the event system must not go on with the node it was
// touching.
struct SelfDestroyer : Component, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { Node::DestroyImmediate(node()); }
};

TEST_F(UiTest, AHandlerThatDestroysItsNodeEndsTheTouchQuietly) {
    Node* canvas = MakeCanvas();
    Node* area = Box("Area", canvas, 0, 0, 100, 100);
    // The inner box covers its parent fully, so the press lands on the box that destroys itself,
    // while the recorder sits on the parent.
    Box("Inner", area, 0, 0, 100, 100)->AddComponent<SelfDestroyer>();
    area->AddComponent<Recorder>();
    Press(PlatformEventType::PointerDown, 50, 50);
    // A move of 40 units on each axis is far enough to start a drag in other tests, so the missing
    // "begin" comes from the lost target and not from the threshold.
    Press(PlatformEventType::PointerMove, 90, 90);
    Press(PlatformEventType::PointerUp, 90, 90);
    EXPECT_EQ(area->ChildCount(), 0);
    // No drag: the touched node is gone; its parent was entered once and is left once.
    EXPECT_EQ(area->GetComponent<Recorder>()->seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UiTest, DragsPassTheThresholdAndReportPositions) {
    Node* canvas = MakeCanvas();
    Node* area = Box("Area", canvas, 0, 0, 400, 400);
    auto* rec = area->AddComponent<Recorder>();
    Press(PlatformEventType::PointerDown, 100, 100);
    // Five units leave no entry at all; 50 from the press point do start the drag.
    Press(PlatformEventType::PointerMove, 105, 100);  // under the threshold
    Press(PlatformEventType::PointerMove, 150, 100);
    Press(PlatformEventType::PointerMove, 160, 120);
    Press(PlatformEventType::PointerUp, 160, 120);
    // The move that passes the threshold gives both "begin" and the first "drag", and the next
    // move gives the second. A touch does not hover, so "enter" comes with the press and "exit"
    // after the release.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"enter", "begin", "drag", "drag", "end", "exit"}));
    // The handler sees y counted upwards: the release was sent as window y 1160 and arrives as
    // 120.
    EXPECT_EQ(rec->lastPos, (Vec2{160, 120}));
}

TEST_F(UiTest, ScrollViewTakesTheDragFromAButtonInside) {
    Node* canvas = MakeCanvas();
    Node* view = Box("View", canvas, 0, 0, 200, 200);
    view->AddComponent<Mask>();
    // Content covers y -400..200 in the view, so its top edge meets the view's at 200. The
    // scrollable distance is 600 - 200 = 400.
    Node* content = Box("Content", view, 0, -400, 200, 600);  // taller than the view, top edges met
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // Without inertia the content stays where the finger left it, so exact positions can be
    // checked right after the release.
    scroll->inertia = false;
    // At 500 in the content the button covers y 100..200 of the view, so the press at (100, 150)
    // starts on it.
    auto* button = Box("Item", content, 0, 500, 200, 100)->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // the top is shown
    Press(PlatformEventType::PointerDown, 100, 150);
    Press(PlatformEventType::PointerMove, 100, 180);
    Press(PlatformEventType::PointerMove, 100, 250);
    Press(PlatformEventType::PointerUp, 100, 250);
    // The release is beyond the button and the drag has gone to the scroll view, so the press must
    // not end as a click.
    EXPECT_EQ(clicks, 0);
    // The finger moved up by 250 - 150 = 100 units and the content follows by that full amount,
    // from -400 to -300, with nothing lost to the drag threshold.
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, -300);
    // 300 of the 400 scrollable units are still below the view, and 300 / 400 = 0.75.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.75f);

    Press(PlatformEventType::PointerDown, 100, 50);
    Press(PlatformEventType::PointerMove, 100, 199);
    Press(PlatformEventType::PointerMove, 100, 1000);  // far past the bottom: kept inside
    Press(PlatformEventType::PointerUp, 100, 1000);
    // The drag asks for 950 units but only 300 are left, so the content stops where its bottom
    // edge meets the view's.
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
}

TEST_F(UiTest, TogglesSlidersAndInputFields) {
    Node* canvas = MakeCanvas();
    auto* groupNode = Node::Create("Group", canvas);
    auto* group = groupNode->AddComponent<ToggleGroup>();
    auto* t1 = Box("T1", canvas, 0, 0, 50, 50)->AddComponent<Toggle>();
    auto* t2 = Box("T2", canvas, 100, 0, 50, 50)->AddComponent<Toggle>();
    // Toggles join a group through this field. Where they sit in the tree does not matter, as
    // neither is a child of the group's node.
    t1->group = group, t2->group = group;
    std::vector<bool> t1Values;
    t1->onValueChanged.AddListener([&](bool on) { t1Values.push_back(on); });
    Tap(25, 25);
    Tap(125, 25);
    // T2 is on already, and tapping it would leave the group with none, so the tap changes
    // nothing.
    Tap(125, 25);  // the group keeps one on
    EXPECT_FALSE(t1->isOn());
    EXPECT_TRUE(t2->isOn());
    // T1 hears of both changes: its own tap, and being switched off when T2 is tapped.
    EXPECT_EQ(t1Values, (std::vector<bool>{true, false}));
    // A copied toggle (a recycled cell) joins the same group, unchecked.
    auto* t3 = Node::Instantiate(*t2->node(), canvas)->GetComponent<Toggle>();
    ASSERT_NE(t3, nullptr);
    // The source is on, so copying its state as well would leave the group with two toggles on.
    EXPECT_FALSE(t3->isOn());
    // The group lies outside the copied tree, so the copy refers to the same object and not to a
    // new one.
    EXPECT_EQ(t3->group.Get(), group);

    Node* sliderNode = Box("Slider", canvas, 0, 200, 200, 20);
    // Has no size of its own; the slider shows its value by moving the anchors of this rect.
    Node* fill = Box("Fill", sliderNode, 0, 0, 0, 0);
    auto* slider = sliderNode->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    // 150 of 200 along the bar is 0.75, which is 7.5 in the range 0..10 before rounding to a whole
    // number.
    Tap(150, 210);
    EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounded
    // The fill follows the rounded value, 8 / 10, and not the 0.75 where the finger was.
    EXPECT_FLOAT_EQ(fill->rect().anchorMax.x, 0.8f);

    Node* fieldNode = Box("Field", canvas, 0, 400, 300, 40);
    auto* label = Node::Create("Label", fieldNode)->AddComponent<Text>();
    auto* field = fieldNode->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 4;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    field->AppendText("ignored");  // not focused
    Tap(10, 410);
    EXPECT_EQ(InputField::Focused(), field);
    // Five characters against a limit of 4, so the last one is cut. The limit counts characters
    // and not bytes, as each of these takes three bytes in UTF-8.
    field->AppendText("村长你好呀");
    // Removes one whole character, which leaves three of the four.
    field->Backspace();
    // Ending the edit raises onEndEdit with the final text; the label already shows the same text
    // through textComponent.
    field->DeactivateInputField();
    EXPECT_EQ(field->text(), "村长你");
    EXPECT_EQ(label->text, "村长你");
    EXPECT_EQ(ended, "村长你");
}

TEST_F(UiTest, PoolsReuseParkedCopies) {
    Node* canvas = MakeCanvas();
    Node* prefab = Box("Coin", canvas, 0, 0, 10, 10);
    // The model is inactive and does not show up itself, so Spawn has to switch each copy on, as
    // the check on the first copy proves.
    prefab->SetActive(false);
    NodePool& pool = Pools::Create("gold", prefab);
    Node* a = pool.Spawn(canvas);
    Node* b = pool.Spawn(canvas);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->ActiveSelf());
    pool.DespawnAll();
    // Despawning moves the copies from the spawned count to the parked count and switches them
    // off, but does not destroy them: the pointers are still used below.
    EXPECT_EQ(pool.SpawnedCount(), 0);
    EXPECT_EQ(pool.ParkedCount(), 2);
    EXPECT_FALSE(a->ActiveSelf());
    Node* again = pool.Spawn(canvas);
    // Either copy will do; which parked one is handed out first is not part of the contract.
    EXPECT_TRUE(again == a || again == b);
    EXPECT_EQ(Pools::Get("gold"), &pool);
    EXPECT_EQ(Pools::Get("none"), nullptr);
}

TEST_F(UiTest, HostFeedsPlatformEventsAndDrawsEveryFrame) {
    NullPlatform platform;
    NullRenderer renderer;
    platform.SetSafeArea(RectF{0, 100, 720, 1100});  // a notch above, a bar below (y down)
    UiHost::Attach(&platform, &renderer);
    // The area covers window y 100..1200, which leaves 1280 - 1200 = 80 below it. Attaching
    // applies this at once, before a frame has run.
    EXPECT_EQ(Screen::SafeArea().y, 80);  // measured from the bottom here
    EXPECT_EQ(Screen::SafeArea().height, 1100);

    Node* canvas = MakeCanvas();
    auto* button = Box("Btn", canvas, 0, 0, 100, 100)->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Posted events wait in the platform's queue until the next frame. Window y 1230 is canvas
    // height 50, inside the button.
    platform.Post(Ev(PlatformEventType::PointerDown, 50, 1230, false));
    platform.Post(Ev(PlatformEventType::PointerUp, 50, 1230, false));
    // Posted after the touch, so the click is still delivered in the frame that pauses the
    // application.
    platform.Post(Ev(PlatformEventType::Pause, 0, 0, true));
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Application::IsPaused());
    // The frame is drawn although it is the one that paused the game. Its single command is the
    // button's box, as the canvas itself draws nothing.
    EXPECT_EQ(renderer.Frames(), 1);
    EXPECT_EQ(renderer.CommandsThisFrame(), 1u);

    // Typed text reaches the focused field; a press elsewhere ends its edit.
    Node* fieldNode = Box("Field", canvas, 200, 0, 300, 50);
    auto* field = fieldNode->AddComponent<InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    // This call takes window pixels: y 1255 is canvas height 25, inside the field's 0..50. It
    // focuses the field at once, before the queued text arrives.
    EventSystem::Tap(250, 1255);
    PlatformEvent typed = Ev(PlatformEventType::TextInput);
    typed.text = "幸福村";
    platform.Post(typed);
    platform.Post(Ev(PlatformEventType::KeyBackspace));
    // The order in the queue matters: text, then backspace, then this press on empty space, which
    // takes the focus away. Sent earlier, it would leave the text without a field to go to.
    platform.Post(Ev(PlatformEventType::PointerDown, 700, 100, false));
    platform.Post(Ev(PlatformEventType::PointerUp, 700, 100, false));
    StepFrames(1);
    // Three characters minus one. The application is still paused here, so a pause does not hold
    // back input.
    EXPECT_EQ(field->text(), "幸福");
    EXPECT_EQ(ended, "幸福");
    EXPECT_EQ(InputField::Focused(), nullptr);

    platform.Post(Ev(PlatformEventType::Pause, 0, 0, false));
    platform.Post(Ev(PlatformEventType::Quit, 0, 0, false));
    StepFrames(1);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsQuitRequested());
    // The host was given pointers to the two local objects, so it has to let go of them before
    // they leave scope.
    UiHost::Detach();
    StepFrames(1);
    // Three frames were stepped while attached; the fourth, after detaching, is not drawn.
    EXPECT_EQ(renderer.Frames(), 3);
}

}  // namespace

namespace {

// A cut-out figure's part turns with its bone: upright it is a plain picture, turned its corners go
// round the joint.
TEST_F(UiTest, AFiguresPartTurnsWithItsBone) {
    // The arm's picture is 40 x 10 with its centre 20 units from the joint, so it starts at the
    // joint and runs 40 units along the bone, 5 to either side. The "lift" animation turns the
    // bone from 0 to 90 degrees within one second.
    auto data = engine::SkeletonData::Parse(R"({
      "bones": {"root": [0, 0], "arm": {"parent": "root", "at": [0, 0]}},
      "slots": [{"name": "arm", "bone": "arm"}],
      "skins": {"default": {"arm": "arm"}},
      "pictures": {"arm": {"sprite": "", "size": [40, 10], "at": [20, 0]}},
      "animations": {"lift": {"duration": 1.0, "bones": {"arm": {"rotate": [[0, 0], [1, 90]]}}}}
    })",
                                            "arm.json");
    ASSERT_TRUE(data);
    Node* canvas = MakeCanvas();
    Node* figure = Node::Create("Figure", canvas);
    auto& rt = figure->rect();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {300, 600};
    rt.sizeDelta = {100, 100};  // the figure's origin is the centre, (350, 650)
    auto* skeleton = figure->AddComponent<Skeleton>();
    skeleton->SetData(data);
    figure->AddComponent<SkeletonGraphic>()->color = Color{200, 0, 0, 255};
    // Returns the one expected command as a copy, so it outlives the list it came from. The size
    // check is an EXPECT, because gtest's ASSERT macros cannot be used in a lambda that returns a
    // value; hence also the fallback for an empty list.
    auto only = [] {
        DrawList list = BuildUiDrawList(720, 1280);
        EXPECT_EQ(list.Commands().size(), 1u);
        return list.Commands().empty() ? DrawCommand{} : list.Commands()[0];
    };
    const DrawCommand upright = only();
    ASSERT_TRUE(std::holds_alternative<FillRectCommand>(upright));
    // From the joint at (350, 650) the picture covers x 350..390 and y 645..655, and the top edge
    // becomes 1280 - 655 = 625 in the window.
    EXPECT_EQ(std::get<FillRectCommand>(upright).rect, (RectF{350, 625, 40, 10}));

    skeleton->SetAnimation(0, "lift", false);
    // The animation lasts one second and does not loop, so after 1.5 s it rests on its last key.
    StepSeconds(1.5);  // held at 90 degrees: the arm points up from the joint
    const DrawCommand turned = only();
    const auto* image = std::get_if<TransformedImageCommand>(&turned);
    ASSERT_NE(image, nullptr);
    auto near = [](PointF a, PointF b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    // The picture's top-left corner is (0, 5) from the joint. A quarter turn makes it (-5, 0),
    // which is (345, 650) in the canvas and (345, 630) in the window. The top-right corner (40, 5)
    // becomes (-5, 40) and lands at window y 590.
    EXPECT_TRUE(near(image->topLeft, {345, 630})) << image->topLeft.x << "," << image->topLeft.y;
    EXPECT_TRUE(near(image->topRight, {345, 590}));
    EXPECT_TRUE(near(image->bottomLeft, {355, 630}));
    EXPECT_EQ(image->tint, (Color{200, 0, 0, 255}));
}

}  // namespace

namespace {

// A node under a turned parent: the turns of the node and of its parents place its picture's
// corners; turns that cancel leave a plain upright picture, and a mirrored node swaps its sides.
TEST_F(UiTest, PicturesTurnWithTheirNodeAndItsParents) {
    // Each row gives the turns and scale to set and either an upright rect or three corners. Three
    // are enough, as the fourth follows from them in a parallelogram. Corner names belong to the
    // picture and not to the screen: after half a turn, topLeft is found at the lower right.
    const struct Case {
        const char* what;
        float parentTurn, ownTurn;
        Vec2 ownScale;
        bool upright;
        RectF box;                             // an upright picture's rect
        PointF topLeft, topRight, bottomLeft;  // a turned picture's corners
    } cases[] = {
        {"the parent's quarter turn points the hand up", 90, 0, {1, 1}, false, {}, {290, 680}, {290, 600}, {310, 680}},
        {"the hand's own turn undoes its parent's", 90, -90, {1, 1}, true, {300, 670, 80, 20}, {}, {}, {}},
        {"a mirrored hand points left", 0, 0, {-1, 1}, false, {}, {300, 670}, {220, 670}, {300, 690}},
        {"half a turn of its own", 0, 180, {1, 1}, false, {}, {300, 690}, {220, 690}, {300, 670}},
    };
    auto near = [](PointF a, PointF b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* canvas = MakeCanvas();
        Node* dial = Node::Create("Dial", canvas);
        dial->rect().anchorMin = dial->rect().anchorMax = {0, 0};
        // In the window this centre is (300, 680), the point round which all the expected corners
        // lie.
        dial->rect().anchoredPosition = {300, 600};  // the dial's centre turns in place
        dial->rect().sizeDelta = {200, 100};
        dial->rect().localRotation = c.parentTurn;
        Node* hand = Node::Create("Hand", dial);
        // The pivot is the middle of the hand's left end, so the hand covers x 0..80 and y -10..10
        // from the centre. After a quarter turn its corner (0, 10) becomes (-10, 0), window (290,
        // 680).
        hand->rect().pivot = {0, 0.5f};  // from the dial's centre, 80 long and 20 wide
        hand->rect().sizeDelta = {80, 20};
        hand->rect().localRotation = c.ownTurn;
        hand->rect().localScale = c.ownScale;
        hand->AddComponent<Image>()->color = Color{0, 0, 200, 255};

        DrawList list = BuildUiDrawList(720, 1280);
        ASSERT_EQ(list.Commands().size(), 1u);
        // Half a turn and a mirrored picture also have level edges, but a plain rect could not
        // tell which side is which, so they too are expected as a command with corners.
        if (c.upright) {
            const auto* fill = std::get_if<FillRectCommand>(&list.Commands()[0]);
            ASSERT_NE(fill, nullptr);
            // The two turns cancel only up to float rounding, so the rect is compared with a small
            // tolerance.
            EXPECT_NEAR(fill->rect.x, c.box.x, 0.01f);
            EXPECT_NEAR(fill->rect.y, c.box.y, 0.01f);
            EXPECT_NEAR(fill->rect.w, c.box.w, 0.01f);
            EXPECT_NEAR(fill->rect.h, c.box.h, 0.01f);
        } else {
            const auto* image = std::get_if<TransformedImageCommand>(&list.Commands()[0]);
            ASSERT_NE(image, nullptr);  // a picture-less node fills its turned box with its colour
            EXPECT_TRUE(near(image->topLeft, c.topLeft)) << image->topLeft.x << "," << image->topLeft.y;
            EXPECT_TRUE(near(image->topRight, c.topRight)) << image->topRight.x << "," << image->topRight.y;
            EXPECT_TRUE(near(image->bottomLeft, c.bottomLeft)) << image->bottomLeft.x << "," << image->bottomLeft.y;
            EXPECT_TRUE(image->sprite.Empty());
            EXPECT_EQ(image->tint, (Color{0, 0, 200, 255}));
        }
        // Removed at once, as a canvas left over from one row would add its command to the next
        // row's list and break the count of one.
        Node::DestroyImmediate(canvas);
    }
}

// A turned bar fills its share along its own length, with the matching part of its picture.
TEST_F(UiTest, ATurnedFilledPictureKeepsItsShareAlongItsLength) {
    Node* canvas = MakeCanvas();
    Node* bar = Box("Bar", canvas, 100, 100, 200, 20);
    bar->rect().localRotation = 90;  // about its bottom-left corner: the bar stands up from (100, 100)
    auto* img = bar->GetComponent<Image>();
    img->sprite.ref.path = "bar.png";
    // The picture's own size differs from the bar's 200 x 20, so the fill share has to be applied
    // to each of them separately.
    img->sprite.size = {50, 10};
    img->sprite.hasPicture = true;
    img->type = Image::Type::Filled;
    img->SetFillAmount(0.25f);
    img->gray = true;
    DrawList list = BuildUiDrawList(720, 1280);
    ASSERT_EQ(list.Commands().size(), 1u);
    const auto* image = std::get_if<TransformedImageCommand>(&list.Commands()[0]);
    ASSERT_NE(image, nullptr);
    // The kept quarter is the 50 units nearest the corner: y 100..150 in the canvas, x 80..100.
    auto near = [](PointF a, PointF b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    // The kept part covers x 0..50 and y 0..20 from the corner. A quarter turn takes its top-left
    // (0, 20) to (-20, 0), canvas (80, 100), window (80, 1180); its top-right (50, 20) goes to
    // (-20, 50), window (80, 1130).
    EXPECT_TRUE(near(image->topLeft, {80, 1180})) << image->topLeft.x << "," << image->topLeft.y;
    EXPECT_TRUE(near(image->topRight, {80, 1130})) << image->topRight.x << "," << image->topRight.y;
    EXPECT_TRUE(near(image->bottomLeft, {100, 1180}));
    // A quarter of the picture's 50 is 12.5 wide at full height, so the filled part shows its
    // share of the picture and does not squeeze in the whole of it.
    EXPECT_EQ(image->source, (RectF{0, 0, 12.5f, 10}));
    EXPECT_EQ(image->sprite.path, "bar.png");
    EXPECT_TRUE(image->gray);
}

// A figure on a turned node turns whole: its upright arm points up as the node stands on end.
TEST_F(UiTest, AFigureTurnsWithItsNode) {
    // There is no animation here: the arm keeps its resting pose, so the whole turn has to come
    // from the node.
    auto data = engine::SkeletonData::Parse(R"({
      "bones": {"root": [0, 0], "arm": {"parent": "root", "at": [0, 0]}},
      "slots": [{"name": "arm", "bone": "arm"}],
      "skins": {"default": {"arm": "arm"}},
      "pictures": {"arm": {"sprite": "", "size": [40, 10], "at": [20, 0]}}
    })",
                                            "arm.json");
    ASSERT_TRUE(data);
    Node* canvas = MakeCanvas();
    Node* figure = Node::Create("Figure", canvas);
    figure->rect().anchorMin = figure->rect().anchorMax = {0, 0};
    figure->rect().anchoredPosition = {350, 650};
    figure->rect().localRotation = 90;
    // The scale applies to the picture's offset from the joint as well as to its size, so the arm
    // still starts at the joint and reaches 80 units.
    figure->rect().localScale = {2, 2};
    figure->AddComponent<Skeleton>()->SetData(data);
    figure->AddComponent<SkeletonGraphic>();
    DrawList list = BuildUiDrawList(720, 1280);
    ASSERT_EQ(list.Commands().size(), 1u);
    const auto* image = std::get_if<TransformedImageCommand>(&list.Commands()[0]);
    ASSERT_NE(image, nullptr);
    // Twice as big, 80 long and 20 wide, up from the joint at (350, 650), window (350, 630).
    auto near = [](PointF a, PointF b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    // The scaled top-left corner (0, 10) turns to (-10, 0), window (340, 630). The far corner (80,
    // 10) turns to (-10, 80), which is canvas height 730 and window y 550.
    EXPECT_TRUE(near(image->topLeft, {340, 630})) << image->topLeft.x << "," << image->topLeft.y;
    EXPECT_TRUE(near(image->topRight, {340, 550})) << image->topRight.x << "," << image->topRight.y;
    EXPECT_TRUE(near(image->bottomLeft, {360, 630}));
}

}  // namespace
