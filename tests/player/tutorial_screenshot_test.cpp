// The guide as the player sees it, drawn by the software renderer: the mask darkens the screen
// around a hole over the target, the target shows undimmed through it, the hand points at it,
// a finger anywhere inside the hole acts, and nothing of the guide is left once it ends.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_message_box_view.h"
#include "framework/ui/ui_root.h"
#include "tests/player/tutorial_fixture.h"
#include "tests/support/headless_screen.h"
#include "tests/support/on_screen.h"

namespace Game::testing {
namespace {

using Picture = test_support::PngPicture;

class TutorialScreenTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // A bright green ground under the stand-in village, so that dimming shows.
        engine::Node* ground = engine::Node::Create("Ground", Framework::UIRoot::Instance()->normalRoot);
        ground->SetAsFirstSibling();
        ground->rect().Stretch();
        ground->AddComponent<engine::Image>()->color = engine::Color{0x60, 0xC0, 0x60, 0xFF};
        // The targets are plain red squares.
        for (auto* b : slots) b->node()->GetComponent<engine::Image>()->color = engine::Color{0xE0, 0x30, 0x30, 0xFF};
    }
    static bool Ground(engine::Color c) { return c.g > 170 && c.r < 120 && c.b < 120; }
    static bool DimGround(engine::Color c) { return c.g > 30 && c.g < 110 && c.r < 60 && c.b < 60; }
    static bool Red(engine::Color c) { return c.r > 200 && c.g < 80 && c.b < 80; }
    static bool Yellow(engine::Color c) { return c.r > 220 && c.g > 170 && c.b < 110; }
};

// Slot 0 stands at canvas (-240, 300), 100 x 100: window pixels 70-170 x 290-390.
TEST_F(TutorialScreenTest, TheMaskDarkensAroundAHoleOverTheTargetAndTheHandPointsAtIt) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    StartChain(1000);
    StepSeconds(0.5);
    ASSERT_EQ(ShownStep(), 1000);

    const test_support::Screenshot taken = screen.Shoot("guide_hole");
    const Picture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    auto rgb = [](engine::Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    // The target shows through the hole in its own colour, up to its edges.
    EXPECT_TRUE(Red(shot.At(74, 294))) << rgb(shot.At(74, 294));
    EXPECT_TRUE(Red(shot.At(166, 294))) << rgb(shot.At(166, 294));
    EXPECT_TRUE(Red(shot.At(100, 320))) << rgb(shot.At(100, 320));
    // Just outside the hole and far from it the ground is dimmed, on every side.
    for (auto [x, y] : {std::pair{60, 340}, {180, 340}, {120, 280}, {40, 420}, {600, 1000}, {360, 40}})
        EXPECT_TRUE(DimGround(shot.At(x, y))) << x << "," << y << ": " << rgb(shot.At(x, y));
    // The hand: a finger picture at the target, not a block over it.
    EXPECT_GT(shot.Count(100, 340, 190, 440, Yellow), 200);
    EXPECT_LT(shot.Count(70, 290, 170, 390, Yellow), 100 * 100 / 4);
    EXPECT_EQ(shot.Count(0, 0, 720, 1280, Ground), 0);

    // Just outside the hole the mask takes the touch; near the hole's corner it reaches the
    // target's action.
    const engine::Vec2 centre = Centre(slots[0]);
    TapAt({centre.x - 56, centre.y});
    StepFrames(2);
    EXPECT_TRUE(clicks.empty());
    TapAt({centre.x - 46, centre.y + 46});
    StepFrames(2);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back(), "slot0");
}

// A target where the step's talk box would stand (slot 0 moved to canvas (0, -120), window pixels
// 310-410 x 710-810; the box's own place is 755-925): the box moves below the target and the
// finger, and the whole target shows through the hole.
TEST_F(TutorialScreenTest, TheTalkBoxStepsAsideFromATargetWhereItWouldStand) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    slots[0]->node()->rect().anchoredPosition = {0, -120};
    StartChain(1000);
    StepSeconds(0.5);
    ASSERT_EQ(ShownStep(), 1000);
    const test_support::Screenshot taken = screen.Shoot("guide_talk_aside");
    const Picture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    // The target's lower corners and foot, beside the finger, are its own red.
    for (auto [x, y] : {std::pair{314, 806}, {406, 806}, {316, 790}}) EXPECT_TRUE(Red(shot.At(x, y))) << x << "," << y;
    // The talk still shows, whole, under the finger.
    auto cream = [](engine::Color c) { return c.r > 230 && c.g > 215 && c.b > 170; };
    EXPECT_EQ(shot.Count(100, 700, 620, 860, cream), 0);
    EXPECT_GT(shot.Count(60, 860, 660, 1100, cream), 600 * 100);
}

TEST_F(TutorialScreenTest, TheSlideStepShowsTheVillageDimmedWithAHandAndNothingIsLeftAtTheEnd) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    StartChain(1004);
    StepSeconds(0.5);
    ASSERT_EQ(ShownStep(), 1004);
    {
        const test_support::Screenshot taken = screen.Shoot("guide_slide");
        const Picture& shot = taken.Picture();
        ASSERT_TRUE(shot.Loaded());
        // Not a sheet of yellow: the village shows, with the talk and a finger on it.
        EXPECT_LT(shot.Count(0, 0, 720, 1280, Yellow), 720 * 1280 / 20);
        EXPECT_GT(shot.Count(0, 0, 720, 1280, Yellow), 200);
        EXPECT_GT(shot.Count(0, 0, 720, 1280, [](engine::Color c) { return c.g > 100; }), 720 * 1280 / 2);
    }
    tutorial().DefeatDone();
    StepSeconds(0.5);
    const test_support::Screenshot taken = screen.Shoot("guide_gone");
    const Picture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    EXPECT_EQ(shot.Count(0, 0, 720, 1280, Yellow), 0);
    EXPECT_TRUE(Ground(shot.At(60, 340)));
    EXPECT_TRUE(Ground(shot.At(600, 900)));
}

}  // namespace
}  // namespace Game::testing

namespace Game::testing {
namespace {

// The recruit chain opens on its reward: a box titled 新手奖励 with its three items and a
// labelled button, which a finger reaches.
TEST_F(TutorialScreenTest, TheRecruitChainsRewardBoxShowsItsTitleItemsAndALabelledButton) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    StartChain(2000);
    StepSeconds(1);
    auto* box = Framework::UIManager::Instance().FindLoaded<Framework::UIMessageBoxView>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->node()->ActiveInHierarchy());
    EXPECT_EQ(box->titleText->text, "新手奖励");
    EXPECT_EQ(box->myButtonSureText->text, "领取");
    const test_support::Screenshot taken = screen.Shoot("guide_reward_box");
    ASSERT_TRUE(taken.Loaded());
    EXPECT_TRUE(test_support::DrawnOnScreen(box->titleText->node()));
    EXPECT_TRUE(test_support::DrawnOnScreen(box->myButtonSureText->node()));
    const int diamonds = Diamonds();
    ASSERT_TRUE(test_support::TapOnScreen(box->myButtonSure->node()));
    StepSeconds(1);
    EXPECT_FALSE(box->node()->ActiveInHierarchy());
    EXPECT_EQ(Diamonds(), diamonds);  // granted as the box opened, once
}

}  // namespace
}  // namespace Game::testing
