// The egg's widget drawn by the software renderer on its second day: the egg figure with its first
// crack, rocking while today's tap is open (two shots differ where the shell turned), its red dot,
// and the progress bar two thirds full.
#include <gtest/gtest.h>

#include "daily/egg/egg_controller.h"
#include "daily/egg/egg_view.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using EggScreenshotTest = DailyTest;

TEST_F(EggScreenshotTest, TheEggOnItsSecondDayWithTheBarTwoThirdsFull) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    StartLuckyDraw();
    auto& control = EggController::Instance();
    control.Init();
    control.model.eggData.hatchCount = 2;
    control.ShowUnlockAni();
    StepSeconds(1);
    ASSERT_NE(control.view.Get(), nullptr);
    EXPECT_EQ(control.view.Get()->dayTxt->text, "第二天");
    EXPECT_EQ(control.view.Get()->ProssText->text, "2/3");
    EXPECT_TRUE(control.view.Get()->MyBtn->node()->ActiveInHierarchy());

    const test_support::Screenshot taken = screen.Shoot("egg");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());

    // The widget stands 290 left of and 160 below the middle; the bar 60 under its centre.
    const int x = shot.W() / 2 - 290, y = shot.H() / 2 + 160;
    const engine::Color red{0xE0, 0x20, 0x20, 255}, gold{0xFF, 0xB3, 0x00, 255}, bar{0x6B, 0x4A, 0x2B, 255};
    EXPECT_EQ(shot.At(x + 55, y - 65), red);
    EXPECT_EQ(shot.At(x - 55, y + 65), gold);  // the filled left end of the bar
    EXPECT_EQ(shot.At(x + 57, y + 65), bar);   // the empty last third
    // The shell: pale and warm, with the dark crack of its day on it.
    auto shell = [](engine::Color c) { return c.r > 225 && c.g > 205 && c.b > 160 && c.r >= c.b + 20; };
    auto crack = [](engine::Color c) { return c.r < 130 && c.g < 100 && c.b < 70; };
    EXPECT_GT(shot.Count(x - 40, y - 60, x + 40, y + 35, shell), 2500);
    EXPECT_GT(shot.Count(x - 16, y - 37, x + 24, y - 7, crack), 40);

    // A moment later the rocking shell has turned: the pixels round it changed.
    StepSeconds(0.2);
    const test_support::Screenshot later = screen.Shoot("egg-rocking");
    ASSERT_TRUE(later.Loaded());
    int moved = 0;
    for (int py = y - 70; py < y + 45; ++py)
        for (int px = x - 50; px < x + 50; ++px) moved += shot.At(px, py) != later.Picture().At(px, py);
    EXPECT_GT(moved, 200);
}

}  // namespace
}  // namespace Game::testing
