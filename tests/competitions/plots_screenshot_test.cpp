// The plot dialogue window drawn by the software renderer: the chief's figure on the left with
// his name and a Chinese line, then Xiaoman's on the right, checked at known spots; a figure
// moves its head and arm while it talks.
#include <gtest/gtest.h>

#include "tests/competitions/plots_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using PlotsScreenshotTest = PlotsTest;

TEST_F(PlotsScreenshotTest, TwoSpeakersOnTheirSidesWithChineseLines) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    TolvaneConfig::PlotDefine talk = Row(1002);
    talk.topic = {{0, "小满，咱们村的稻谷农场建好啦！"}, {1, "太好了村长，今年一定大丰收！"}};
    talk.names = {"村长", "小满"};
    UseRows({Row(1), talk});
    Start();
    Control().BuildingStartPlotTalk(1002);
    StepSeconds(0.3);
    const test_support::Screenshot talkingTaken = screen.Shoot("plot-talking");
    StepSeconds(0.7);
    const test_support::Screenshot leftTaken = screen.Shoot("plot-left");
    const Pixels& left = leftTaken.Picture();
    TapNext();
    StepSeconds(1);
    const test_support::Screenshot rightTaken = screen.Shoot("plot-right");
    const Pixels& right = rightTaken.Picture();
    ASSERT_TRUE(left.Loaded());
    ASSERT_TRUE(right.Loaded());
    ASSERT_EQ(left.W(), 720);

    // The backdrop behind the speakers, sampled at the top of the screen; a speaker's figure is
    // whatever differs from it where the figure stands.
    const engine::Color backdrop = left.At(360, 200);
    auto figure = [&](engine::Color c) { return c != backdrop; };
    auto dark = [](engine::Color c) { return c.r < 140 && c.g < 100 && c.b < 80; };
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    // The chief on the left: his figure, his name in white on the name bar, the line in the box.
    EXPECT_GT(left.Count(90, 780, 250, 1000, figure), 12000);
    EXPECT_EQ(left.Count(470, 780, 630, 1000, figure), 0);
    EXPECT_GT(left.Count(90, 1005, 190, 1045, white), 40);
    EXPECT_GT(left.Count(50, 1035, 670, 1110, dark), 300);
    // Xiaoman on the right after a tap: her figure and name; the chief has gone.
    EXPECT_GT(right.Count(470, 780, 630, 1000, figure), 12000);
    EXPECT_EQ(right.Count(90, 780, 250, 1000, figure), 0);
    EXPECT_GT(right.Count(530, 1005, 630, 1045, white), 40);
    EXPECT_GT(right.Count(50, 1035, 670, 1110, dark), 200);
    // The chief's talk moved his bones between the two shots of his line.
    const Pixels& talking = talkingTaken.Picture();
    int moved = 0;
    for (int y = 700; y < 1000; ++y)
        for (int x = 40; x < 320; ++x) moved += talking.At(x, y) != left.At(x, y);
    EXPECT_GT(moved, 500) << "the figure stood still";
    // Two different people: their pictures differ over much of the figure.
    int differing = 0;
    for (int y = 780; y < 1000; y += 4)
        for (int x = 0; x < 160; x += 4) differing += left.At(90 + x, y) != right.At(470 + x, y);
    EXPECT_GT(differing, 400);
}

}  // namespace
}  // namespace Game::testing
