// The dialogue window drawn by the software renderer: two speakers on their sides with their
// figures, name bars and Chinese lines, checked at known spots.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/competitions/talk_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using TalkScreenshotTest = TalkTest;

TEST_F(TalkScreenshotTest, TwoSpeakersWithChineseLines) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    Talk({{0, 1, "村长", "村长，欢迎上任！咱们村穷，就靠你啦。"}, {1, 2, "小满", "放心，先把小麦田建起来！"}}, nullptr);
    StepSeconds(1);
    const test_support::Screenshot leftTaken = screen.Shoot("left");
    const Pixels& left = leftTaken.Picture();
    StepSeconds(0.1);
    TapNext();
    StepSeconds(1);
    const test_support::Screenshot rightTaken = screen.Shoot("right");
    const Pixels& right = rightTaken.Picture();
    ASSERT_TRUE(left.Loaded());
    ASSERT_TRUE(right.Loaded());
    ASSERT_EQ(left.W(), 720);

    auto dark = [](engine::Color c) { return c.r < 140 && c.g < 100 && c.b < 80; };
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    // The speakers are figures: whatever differs from the backdrop where they stand; Xiaoman's
    // dress is pink, the chief's suit is not.
    const engine::Color backdrop = left.At(360, 200);
    auto figure = [&](engine::Color c) { return c != backdrop; };
    auto pink = [](engine::Color c) { return c.r > 220 && c.b > 140 && c.g < 200 && c.b > c.g; };
    // The chief on the left: figure, orange name bar with the white name, the line in the box.
    EXPECT_GT(left.Count(60, 750, 280, 1000, figure), 12000);
    auto orange = [](engine::Color c) { return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 130; };
    auto blue = [](engine::Color c) { return c.b > 200 && c.r < 160 && c.b > c.r + 70; };
    // Name bars, boxes and 跳过 are drawn, not flat: a ribbon lit at its top, a box with the pop-ups'
    // brown border, a plate with a light rim.
    auto litTop = [](const Pixels& p, int x) {
        const engine::Color top = p.At(x, 1012), foot = p.At(x, 1038);
        return top.r + top.g + top.b > foot.r + foot.g + foot.b + 60;
    };
    auto border = [](engine::Color c) { return c.r > 140 && c.r < 200 && c.g > 90 && c.g < 150 && c.b < 100; };
    EXPECT_TRUE(orange(left.At(70, 1025)));
    EXPECT_TRUE(litTop(left, 70));
    EXPECT_GT(left.Count(10, 1150, 30, 1151, border), 2) << "the box's left border";
    EXPECT_GT(left.Count(360, 1036, 361, 1046, border), 0) << "the box's top border";
    auto rim = [](engine::Color c) { return c.r > 140 && std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 10; };
    EXPECT_GT(left.Count(590, 144, 680, 150, rim) + left.Count(590, 194, 680, 200, rim), 80) << "the plate's rim";
    EXPECT_GT(left.Count(90, 1005, 190, 1045, white), 40);
    EXPECT_GT(left.Count(50, 1035, 670, 1110, dark), 300);
    EXPECT_EQ(left.Count(440, 750, 660, 1000, pink), 0);
    // 跳过 in white on its dark plate under the top bar (which ends 150 below the top and keeps
    // its counters lit during a talk), not over the counters.
    EXPECT_GT(left.Count(575, 148, 690, 196, white), 60);
    EXPECT_EQ(left.Count(560, 40, 710, 140, white), 0);
    // Xiaoman on the right, after a tap: her figure and blue name bar; the chief has gone.
    EXPECT_GT(right.Count(440, 750, 660, 1000, pink), 3000);
    EXPECT_TRUE(blue(right.At(650, 1025)));
    EXPECT_TRUE(litTop(right, 650));
    EXPECT_GT(right.Count(530, 1005, 630, 1045, white), 40);
    EXPECT_GT(right.Count(50, 1035, 670, 1110, dark), 200);
    EXPECT_EQ(right.Count(60, 750, 280, 1000, figure), 0);
}

}  // namespace
}  // namespace Game::testing
