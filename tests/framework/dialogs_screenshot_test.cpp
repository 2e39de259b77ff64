// The message box with two rewards and a toast over it, drawn by the software renderer: the
// panel, the reward cells centred on its list, the green confirm button and the toast above the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "framework/message.h"
#include "framework/ui/ui_description.h"
#include "framework/ui/ui_message_box_view.h"
#include "tests/framework/widget_fixture.h"
#include "tests/support/headless_screen.h"

namespace {

using namespace Framework;

class DialogsScreenshotTest : public widget_test::WidgetFixture {};

TEST_F(DialogsScreenshotTest, MessageBoxWithRewardsAndAToast) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    InitManager();
    ui().ShowUIForms<UIMessageBoxView>(UIMessageBoxInfo(
        "新手奖励", nullptr, "领取", {TolvaneConfig::RewardItem{1001, 500}, TolvaneConfig::RewardItem{1002, 20}}));
    Message::Push("金币不足");
    StepSeconds(0.5);

    const test_support::Screenshot shot = screen.Shoot("box");
    ASSERT_TRUE(shot.Loaded());

    auto near = [](engine::Color c, engine::Color want) {
        return std::abs(c.r - want.r) < 30 && std::abs(c.g - want.g) < 30 && std::abs(c.b - want.b) < 30;
    };
    const engine::Color button = shot.At(0, -195);  // the confirm button's green gradient
    EXPECT_TRUE(button.g > button.r + 60 && button.g > button.b + 60)
        << int(button.r) << "," << int(button.g) << "," << int(button.b);
    // The panel's brown border along its left and bottom edges, its cream face inside.
    int border = 0;
    for (int x = -300; x <= -270; ++x) border += near(shot.At(x, 0), {0xB0, 0x7A, 0x45, 255});
    EXPECT_GE(border, 3);
    border = 0;
    for (int y = -275; y <= -245; ++y) border += near(shot.At(0, y), {0xB0, 0x7A, 0x45, 255});
    EXPECT_GE(border, 3);
    EXPECT_TRUE(near(shot.At(-250, 200), {0xFF, 0xF9, 0xEA, 255}))
        << int(shot.At(-250, 200).r) << "," << int(shot.At(-250, 200).g) << "," << int(shot.At(-250, 200).b);
    // Two reward cells in the middle of the inset list, its cream bare on both sides of them.
    auto cell = [&](int x) { return shot.At(x, 60).r > 245 && shot.At(x, 60).g > 245 && shot.At(x, 60).b > 235; };
    EXPECT_TRUE(cell(-65));
    EXPECT_TRUE(cell(65));
    EXPECT_FALSE(cell(-205));
    EXPECT_FALSE(cell(205));
    EXPECT_TRUE(near(shot.At(-205, 20), {0xF3, 0xE3, 0xC3, 255}));
    EXPECT_TRUE(near(shot.At(205, 20), {0xF3, 0xE3, 0xC3, 255}));
    // The list stands evenly inside the frame's inner line.
    const test_support::FrameMargins m = test_support::MarginsInside(shot.Picture(), 620, 88, 632);
    EXPECT_TRUE(m.leftLine && m.rightLine) << "the list over the frame's inner line";
    EXPECT_GE(std::min(m.left, m.right), 8) << m.left << " / " << m.right;
    EXPECT_LE(std::abs(m.left - m.right), 2) << m.left << " / " << m.right;
    int toastText = 0;  // the toast's white text, in its band above the box
    for (int y = 340; y <= 420; ++y)
        for (int x = -300; x <= 300; ++x) toastText += shot.At(x, y).r > 200 && shot.At(x, y).b > 200;
    EXPECT_GT(toastText, 150);
    EXPECT_EQ(shot.At(-290, 330), (engine::Color{0, 0, 0, 255}));  // the screen dimmed under the box
}

TEST_F(DialogsScreenshotTest, DescriptionWrapsItsTextInsideThePanel) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    InitManager();
    ui().ShowUIForms<UIDescription>(TolvaneConfig::DescriptionType::EcomDes);
    StepSeconds(0.5);
    const test_support::Screenshot shot = screen.Shoot("desc", "VILLAGE_KEEP_SCREENSHOT_DESC");
    ASSERT_TRUE(shot.Loaded());
    // The text's strokes: on two lines at least, and none outside the panel's text box.
    auto stroke = [](engine::Color c) { return c.r < 150 && c.g < 120; };
    int firstLine = 0, secondLine = 0, outside = 0;
    for (int x = -300; x <= 300; ++x) {
        for (int y = 215; y <= 245; ++y) firstLine += stroke(shot.At(x, y));
        for (int y = 175; y <= 205; ++y) secondLine += stroke(shot.At(x, y));
    }
    for (int y = -200; y <= 250; ++y)
        outside += stroke(shot.At(-288, y)) + stroke(shot.At(288, y));  // inside the frame
    EXPECT_GT(firstLine, 100);
    EXPECT_GT(secondLine, 100);
    EXPECT_EQ(outside, 0);
}

// A touch shows a ring that widens from the touch point and fades, with the screen still seen
// through its middle, rather than a flat white square.
TEST_F(DialogsScreenshotTest, ATouchShowsAFadingRing) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    InitManager();
    StepSeconds(0.5);
    const test_support::Screenshot before = screen.Shoot("untouched");
    engine::PlatformEvent e;
    e.type = engine::PlatformEventType::PointerDown;
    e.x = 360, e.y = 640;
    screen.Platform().Post(e);
    e.type = engine::PlatformEventType::PointerUp;
    screen.Platform().Post(e);
    StepFrames(4);
    const test_support::Screenshot touched = screen.Shoot("touched");
    ASSERT_TRUE(before.Loaded() && touched.Loaded());
    auto lit = [](engine::Color c) { return c.r > 60 && c.g > 60 && c.b > 40; };
    EXPECT_EQ(before.Picture().Count(354, 634, 366, 646, lit), touched.Picture().Count(354, 634, 366, 646, lit));
    EXPECT_GT(test_support::ChangedIn(before, touched, {320, 600, 400, 680}), 150);  // the ring
    StepSeconds(0.35);
    const test_support::Screenshot fading = screen.Shoot("fading");
    EXPECT_LT(fading.Picture().Count(300, 580, 420, 700, lit) * 2, touched.Picture().Count(300, 580, 420, 700, lit));
}

}  // namespace
