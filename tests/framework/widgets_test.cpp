// The shared widgets: the carousel's snap and index, hold-to-repeat, the pooled list, the
// countdown ring and the shake.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/render/null_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_host.h"
#include "framework/ui/button_continuity.h"
#include "framework/ui/carousel.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/loop_list_view3.h"
#include "framework/ui/shake.h"
#include "framework/ui/ui_character.h"
#include "framework/ui/ui_click_effect.h"
#include "framework/ui/ui_time.h"
#include "tests/framework/widget_fixture.h"

namespace {

using namespace Framework;

class WidgetsTest : public widget_test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // A horizontal carousel 200 wide with `cells` cells of 200 and spacing 20 (step 220).
    Carousel* MakeCarousel(int cells) {
        engine::Node* n = engine::Node::Create("Carousel", canvas);
        // The node stays inactive until its size, spacing and cells are set, so the carousel
        // becomes active with a complete row.
        n->SetActive(false);
        n->rect().sizeDelta = {200, 300};
        auto* c = n->AddComponent<Carousel>();
        c->CellSize = {200, 300};
        c->Spacing = {20, 0};
        for (int i = 0; i < cells; ++i) engine::Node::Create("Cell" + std::to_string(i), n);
        n->SetActive(true);
        return c;
    }
    engine::Node* canvas = nullptr;
};

// Checks the timing of a snap: one step of 220 is spread over ten frames of 22 each, and the index
// is reported on arrival rather than at the call.
TEST_F(WidgetsTest, CarouselMovesOneStepOverTenFramesAndReportsTheIndex) {
    Carousel* c = MakeCarousel(4);
    std::vector<int> reported;
    c->OnIndexChange.AddListener([&](int i) { reported.push_back(i); });
    StepFrames(2);  // the row wraps so a cell lies left of the centre
    engine::Node* header = c->header.Get();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name(), "Cell0");
    EXPECT_EQ(header->rect().anchoredPosition.x, 0);
    EXPECT_EQ(c->CurrentIndex(), 0);

    c->MoveToIndex(1);
    StepFrames(5);
    // Five frames of 22 give -110, halfway to the next cell, so no index has been reported yet.
    EXPECT_FLOAT_EQ(header->rect().anchoredPosition.x, -110);
    EXPECT_TRUE(reported.empty());
    StepFrames(5);
    EXPECT_NEAR(header->rect().anchoredPosition.x, -220, 1e-3);
    EXPECT_EQ(reported, std::vector<int>{1});
    EXPECT_EQ(c->CurrentIndex(), 1);
    StepFrames(1);  // the snap's last frame ends it without moving
    EXPECT_FALSE(c->m_IsNormalizing);
    EXPECT_NEAR(header->rect().anchoredPosition.x, -220, 1e-3);

    // A move while a snap runs is ignored; back to 0 it goes the other way.
    c->MoveToIndex(0);
    // This call arrives while the move to 0 is running and is dropped, not queued: the reports end
    // with 0 and no 3 follows. The 11 frames are ten of movement and one that ends the snap.
    c->MoveToIndex(3);
    StepFrames(11);
    EXPECT_NEAR(header->rect().anchoredPosition.x, 0, 1e-3);
    EXPECT_EQ(reported, (std::vector<int>{1, 0}));
}

TEST_F(WidgetsTest, CarouselSnapsTheNearestCellAfterADragAndTheLaterOneOnATie) {
    Carousel* c = MakeCarousel(4);
    StepFrames(2);
    // Halfway between Cell0 (at -110) and Cell1 (at 110): the later one in child order wins.
    c->TweenToCorrect({-110, 0});
    // The result is the chosen cell's own offset from the centre: Cell1 stands at 220 - 110 = 110,
    // while choosing Cell0 would give -110.
    EXPECT_EQ(c->CalcCorrectDeltaPos(), (engine::Vec2{110, 0}));
    c->TweenToCorrect({-20, 0});  // Cell1 at 90 is nearer
    engine::PointerEventData e;
    // Ending a drag is what starts the snap, even though no drag was begun here. Cell0 is now at
    // -130 and Cell1 at 90, so Cell1 travels to the centre and becomes the current index.
    c->OnEndDrag(e);
    StepFrames(11);
    EXPECT_NEAR(c->node()->FindChild("Cell1")->rect().anchoredPosition.x, 0, 1e-3);
    EXPECT_EQ(c->CurrentIndex(), 1);
}

TEST_F(WidgetsTest, CarouselDragsAlongItsAxisAndAutoLoopsItsSteps) {
    Carousel* c = MakeCarousel(4);
    StepFrames(2);
    engine::Node* header = c->header.Get();
    engine::PointerEventData e;
    // Pointer positions are in world space, so the drag starts from the carousel's centre
    // converted from local coordinates.
    e.position = c->node()->rect().LocalToWorldPoint({0, 0});
    c->OnBeginDrag(e);
    e.position = e.position + engine::Vec2{-60, 35};  // the cross-axis part is dropped
    c->OnDrag(e);
    EXPECT_EQ(header->rect().anchoredPosition, (engine::Vec2{-60, 0}));
    e.pointerId = 1;  // a second finger does not drag
    // The event moves a further 60 to the left; had the second finger counted, the header would
    // stand at -120.
    e.position = e.position + engine::Vec2{-60, 0};
    c->OnDrag(e);
    EXPECT_EQ(header->rect().anchoredPosition.x, -60);
    // The finger that began the drag must end it. With Cell0 at -60 and Cell1 at 160, the snap
    // goes back to Cell0.
    e.pointerId = 0;
    c->OnEndDrag(e);
    StepFrames(11);
    EXPECT_NEAR(header->rect().anchoredPosition.x, 0, 1e-3);  // back to the nearest cell

    c->AutoLoop = true;
    c->LoopSpace = 1;
    // Slightly more than LoopSpace, so the automatic step has begun but its ten frames are not
    // over; the next 11 frames finish it well before another second has passed.
    StepSeconds(1.1);
    EXPECT_TRUE(c->m_IsNormalizing);
    StepFrames(11);
    EXPECT_EQ(c->CurrentIndex(), 1);
}

TEST_F(WidgetsTest, CarouselShorterThanItsRectNeitherLoopsNorReports) {
    // One cell of 200 exactly fills the rect of 200, which does not count as longer, so the move
    // below has no effect and no index is reported.
    Carousel* c = MakeCarousel(1);
    int reports = 0;
    c->OnIndexChange.AddListener([&](int) { ++reports; });
    c->MoveToIndex(2);
    StepFrames(12);
    EXPECT_FALSE(c->ContentIsLongerThanRect());
    EXPECT_EQ(c->node()->Child(0)->rect().anchoredPosition.x, 0);
    EXPECT_EQ(reports, 0);

    // Cells added later line up one step after the last.
    engine::Node* extra = engine::Node::Create("Extra", canvas);
    c->AddChild(extra);
    // A null child is ignored; the row is still Cell0 and Extra. Together they span 200 + 20 + 200
    // = 420, which exceeds the rect and makes the content long enough to loop.
    c->AddChild(nullptr);
    EXPECT_EQ(extra->parent(), c->node());
    EXPECT_EQ(extra->rect().anchoredPosition, (engine::Vec2{220, 0}));
    EXPECT_TRUE(c->ContentIsLongerThanRect());
}

// A button with hold-to-repeat whose clicks are recorded as frame numbers, so that the tests can
// measure the gaps between repeats. The committee level comes from a member through the hook, and
// a test can change it at any time.
class HoldTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::Node* n = engine::Node::Create("AddBtn", canvas);
        n->SetActive(false);
        button = n->AddComponent<MyButton>();
        hold = n->AddComponent<ButtonContinuity>();
        n->AddComponent<engine::Animator>();
        n->SetActive(true);
        button->clickAction = [this] { clicks.push_back(engine::Time::FrameCount()); };
        FeatureHooks::Get().committeeLevel = [this] { return level; };
        FeatureHooks::Get().tutorialJudgeIsDone = [this] { ++tutorialDone; };
        StepFrames(1);
    }
    MyButton* button = nullptr;
    ButtonContinuity* hold = nullptr;
    std::vector<std::int64_t> clicks;
    int level = 1;
    int tutorialDone = 0;
};

TEST_F(HoldTest, RepeatsAtTheCommitteeLevelsRateAndStopsOnRelease) {
    // The default dataset's rates: 4 a second at level 1 ... 12 at level 8.
    engine::PointerEventData e;
    hold->OnPointerDown(e);
    const auto pressed = engine::Time::FrameCount();
    // The repeats fall 9, 17 and 25 frames after the press, so 25 frames just include the third.
    StepFrames(25);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0] - pressed, 9);  // time passes 1/4 s after 8 frames; the 9th repeats
    EXPECT_EQ(clicks[1] - clicks[0], 8);
    EXPECT_EQ(clicks[2] - clicks[1], 8);
    EXPECT_EQ(hold->node()->GetComponent<engine::Animator>()->FiredTriggers().back(), "UI_Btn_Press");

    hold->OnPointerUp(e);
    // At one repeat every 8 frames, a hold that had not stopped would add at least three clicks
    // here. The tutorial count stays at 0 because this was an ordinary press.
    StepFrames(30);
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(tutorialDone, 0);
    EXPECT_FALSE(Logged(engine::LogType::Info, "引导结束"));

    // Levels beyond the list hold to its last rate (12 a second: every 3 frames).
    struct Case {
        int level;
        float rate;
    };
    // The rate follows the level at the moment of the call. Level 20 is held to the last rate, and
    // level 0, below the list, gets the first one.
    for (Case c : {Case{1, 4}, Case{3, 6}, Case{8, 12}, Case{20, 12}, Case{0, 4}}) {
        level = c.level;
        EXPECT_FLOAT_EQ(hold->ConnectingClick(), c.rate) << "level " << c.level;
    }
}

TEST_F(HoldTest, ReleasingATutorialHoldReportsTheStepOnce) {
    // Setting the flag directly starts the hold without OnPointerDown, and this is what makes its
    // release count as a tutorial step. Ten frames have room for one repeat, as the second would
    // come eight frames after the first.
    hold->isDown = true;  // the tutorial overlay's hold
    StepFrames(10);
    EXPECT_EQ(clicks.size(), 1u);
    engine::PointerEventData e;
    hold->OnPointerExit(e);
    // The exit has already ended the hold, so the pointer-up that follows it must not report the
    // step again.
    hold->OnPointerUp(e);
    EXPECT_EQ(tutorialDone, 1);
    EXPECT_EQ(Messages(engine::LogType::Info), std::vector<std::string>{"引导结束"});
}

TEST_F(WidgetsTest, PooledListReusesItsCellsAfterTheViewHides) {
    engine::Node* view = engine::Node::Create("list", canvas);
    view->SetActive(false);
    engine::Node* content = engine::Node::Create("content", view);
    engine::Node::Create("cell", content);
    auto* list = view->AddComponent<LoopListView3>();
    list->content = content;
    // Items are placed by index times this step, so the third one lies at 2 * 130 = 260.
    list->itemStep = {130, 0};
    view->SetActive(true);

    std::vector<std::pair<engine::Node*, int>> filled;
    auto fill = [&](engine::Node* n, int i) { filled.emplace_back(n, i); };
    list->InitListView(3, fill);
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_FALSE(content->Child(0)->ActiveSelf());  // the template
    EXPECT_EQ(filled[2].first->rect().anchoredPosition, (engine::Vec2{260, 0}));
    EXPECT_EQ(filled[1].second, 1);

    view->SetActive(false);
    // Hiding the view empties the list but keeps the cell nodes under content, so InitListView has
    // to be called again after the view is shown.
    EXPECT_EQ(list->ItemCount(), 0);
    view->SetActive(true);
    // The node pointers are saved before filled is cleared, because the second fill writes into
    // the same vector.
    std::vector<engine::Node*> before{filled[0].first, filled[1].first, filled[2].first};
    filled.clear();
    list->InitListView(2, fill);
    // Two items are asked for, yet the third copy stays in the pool: 1 + 3 = 4 children.
    EXPECT_EQ(content->ChildCount(), 4);  // template + the three copies, none made anew
    for (auto& [n, i] : filled) EXPECT_NE(std::find(before.begin(), before.end(), n), before.end());
}

TEST_F(WidgetsTest, CountdownRingChangesOncePerShowing) {
    engine::Node* n = engine::Node::Create("time", canvas);
    n->SetActive(false);
    auto* t = n->AddComponent<UITime>();
    t->animator = n->AddComponent<engine::Animator>();
    t->progressImage = engine::Node::Create("ring", n)->AddComponent<engine::Image>();
    t->secondsTxt = engine::Node::Create("txt", n)->AddComponent<engine::Text>();
    n->SetActive(true);
    t->RefreshTime(0.4f, 12, false);
    EXPECT_EQ(t->secondsTxt->text, "12");
    EXPECT_FLOAT_EQ(t->progressImage->fillAmount(), 0.4f);
    // The last argument turns on the limit state. Two calls in a row with it set fire the trigger
    // once and leave the ring in limitColor.
    t->RefreshTime(0.2f, 3, true);
    t->RefreshTime(0.1f, 2, true);
    EXPECT_EQ(t->animator->FiredTriggers(), std::vector<std::string>{"Change"});
    EXPECT_EQ(t->progressImage->color, t->limitColor);
    // Hiding and showing starts a new countdown: the colour and the full ring return, and the next
    // limit call may fire the trigger again, which makes two in total.
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(t->progressImage->color, t->normalColor);
    EXPECT_FLOAT_EQ(t->progressImage->fillAmount(), 1);
    t->RefreshTime(0.1f, 1, true);
    EXPECT_EQ(t->animator->FiredTriggers().size(), 2u);
}

TEST_F(WidgetsTest, ShakeDecaysOverFiftyThreeFramesAroundTheOrigin) {
    engine::Node* n = engine::Node::Create("shaker", canvas);
    auto* s = n->AddComponent<Shake>();
    StepFrames(1);
    s->attack = true;
    int frames = 0;
    // The bound of 100 keeps the test from hanging if the shake does not clear attack by itself.
    while (s->attack && frames < 100) {
        StepFrames(1);
        ++frames;
        const engine::Vec2 p = n->rect().anchoredPosition;
        EXPECT_LE(std::abs(p.x), 7.5f);
        EXPECT_LE(std::abs(p.y), 7.5f);
    }
    EXPECT_EQ(frames, 53);
    // The rest position is checked after hiding, since the last shaken frame may leave any offset
    // within the 7.5 limit.
    n->SetActive(false);
    EXPECT_EQ(n->rect().anchoredPosition, (engine::Vec2{0, 0}));
}

TEST_F(WidgetsTest, TouchEffectsAreThrottledAndKeptIdleForReuse) {
    engine::NullPlatform platform;
    // The host works with this local platform, so it must be detached before the test returns. The
    // checks in between are EXPECTs, which carry on after a failure; an ASSERT would leave early
    // and skip the Detach.
    engine::UiHost::Attach(&platform, nullptr);
    engine::Node* n = engine::Node::Create("clickEffects", canvas);
    n->SetActive(false);
    engine::Node* burst = engine::Node::Create("burst", n);
    auto* effects = n->AddComponent<UIClickEffect>();
    effects->_clickEffect = burst;
    n->SetActive(true);
    // Posts a full tap. The events wait in the platform's queue, so each touch needs a frame step
    // before its effect can be seen.
    auto touch = [&](float x, float y) {
        engine::PlatformEvent e;
        e.type = engine::PlatformEventType::PointerDown;
        e.x = x, e.y = y;
        platform.Post(e);
        e.type = engine::PlatformEventType::PointerUp;
        platform.Post(e);
    };
    // Counts the active children of n, with burst itself among them.
    auto shown = [&] {
        int active = 0;
        for (int i = 0; i < n->ChildCount(); ++i) active += n->Child(i)->ActiveSelf();
        return active;
    };
    StepSeconds(1);
    touch(720, 0);  // the top-right corner
    StepFrames(1);
    EXPECT_EQ(shown(), 1);
    // Screen points run from the top-left corner with y downwards, effect positions from the
    // centre with y upwards: 720 - 360 = 360 and 640 - 0 = 640.
    EXPECT_EQ(effects->tranPos, (engine::Vec2{360, 640}));
    StepFrames(2);
    touch(100, 100);  // 0.1 s later: no effect
    StepFrames(1);
    EXPECT_EQ(shown(), 1);
    StepFrames(6);
    touch(100, 100);  // 0.3 s after the first: a second one
    StepFrames(1);
    // Two at once also shows that the first effect is still playing when the second starts; 0.6 s
    // later both have gone idle.
    EXPECT_EQ(shown(), 2);
    StepSeconds(0.6);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(effects->clickEffects.size(), 2u);  // both idle, for the next touches
    engine::UiHost::Detach();
}

TEST_F(WidgetsTest, ALockedCharacterIsBlackAndFrozen) {
    engine::Node* n = engine::Node::Create("card", canvas);
    auto* card = n->AddComponent<UICharacter>();
    auto* figure = engine::Node::Create("spine", n)->AddComponent<engine::Skeleton>();
    // A minimal skeleton written inline, with one two-second animation, so the test depends on no
    // content file.
    auto data = engine::SkeletonData::Parse(R"({"name": "girl", "animations": {"idle": 2.0}})", "test");
    ASSERT_NE(data, nullptr);
    figure->startingAnimation = "idle";
    figure->SetData(data);
    card->skeletonGraphic = figure;
    // Locking tints the figure black, stops its time and turns looping off on the animation
    // already playing on track 0.
    card->UnlockJudgment(false);
    EXPECT_EQ(figure->color, engine::Color::Black());
    EXPECT_EQ(figure->timeScale, 0);
    EXPECT_FALSE(figure->GetCurrent(0)->loop);
    // Unlocking the same card must undo all of it, for the current animation as well as for the
    // starting settings.
    card->UnlockJudgment(true);
    EXPECT_EQ(figure->color, engine::Color::White());
    EXPECT_EQ(figure->timeScale, 1);
    EXPECT_TRUE(figure->startingLoop);
    EXPECT_TRUE(figure->GetCurrent(0)->loop);
}

}  // namespace
