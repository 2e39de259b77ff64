// The lucky-draw wheel drawn by the software renderer: eight prize slots round the start button,
// the highlight on the slot where a stopped spin ends, checked at known spots.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using LuckyDrawScreenshotTest = DailyTest;

TEST_F(LuckyDrawScreenshotTest, TheWheelWithTheHighlightOnTheDrawnSlot) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    StartLuckyDraw();
    GiveTickets(1);
    OpenWheel();
    StepSeconds(1);
    // Stop the spin at once: the highlight jumps to the drawn slot.
    model().randomInt = [](int a, int) { return a; };  // r = 1: the first row
    Tap(wheel()->startBtn);
    StepSeconds(0.6);
    Tap(wheel()->endBtn);
    const int pos = model().luckDrawPos;
    const test_support::Screenshot taken = screen.Shoot("wheel");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    // Slot centres in screen pixels: the panel's centre is the screen's, the wheel 120 above it,
    // slots 170 apart across and 200 apart down, clockwise from the top left.
    const int cx = shot.W() / 2, cy = shot.H() / 2 - 120;
    const int order[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    const engine::Color highlight{0xFF, 0x7A, 0x1A, 255};
    auto corner = [&](int s) {
        // Inside the cell's left edge, beside its icon and above its texts.
        return shot.At(cx + order[s][0] * 170 - 62, cy + order[s][1] * 200 - 50);
    };
    const engine::Color plain = corner(pos == 0 ? 1 : 0);
    EXPECT_NE(plain, highlight);
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(corner(s), s == pos ? highlight : plain);
    }
    // A plain slot shows its prize's number and name in dark text under the icon.
    const int other = pos == 0 ? 1 : 0;
    const int ox = cx + order[other][0] * 170, oy = cy + order[other][1] * 200;
    auto dark = [](engine::Color c) { return c.r < 120 && c.g < 100 && c.b < 80; };
    EXPECT_GT(shot.Count(ox - 60, oy + 30, ox + 60, oy + 88, dark), 40);
    // The ticket count after the spin's ticket: none left.
    EXPECT_EQ(wheel()->raffleTxt->text, "0");
    // The stop button in the start button's place in the middle, with its white label alone.
    EXPECT_FALSE(wheel()->startBtn->node()->ActiveSelf());
    EXPECT_NE(shot.At(cx - 60, cy - 50), shot.At(cx - 100, cy - 50));
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    EXPECT_GT(shot.Count(cx - 40, cy - 20, cx + 40, cy + 20, white), 30);
}

}  // namespace
}  // namespace Game::testing
