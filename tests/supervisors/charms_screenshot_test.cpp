// The charm panel drawn by the software renderer with its Chinese texts: one charm claimed, one
// ready to claim, the combined bar at one of eight and the pointing hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/prefs.h"
#include "supervisors/charms/rune_cell.h"
#include "supervisors/charms/ui_rune_view.h"
#include "tests/supervisors/charms_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using CharmsScreenshotTest = CharmsTest;

TEST_F(CharmsScreenshotTest, TheCharmTabWithAClaimedAndAClaimableCharm) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    engine::Prefs::DeleteKey(UIRuneView::kHandKey);
    auto& charms = UIRuneController::Instance();
    charms.GM_SetRuneData(Rune::NvShenShangMenBiHunFu);
    ASSERT_TRUE(Model().SetGetState(Rune::NvShenShangMenBiHunFu));
    charms.SetRuneData(Rune::BaZhongFu, 1);
    charms.GM_SetRuneData(Rune::FeiRouZhuanYiFu);
    charms.SetRuneData(Rune::TuiFeiYiJiuBaoFuFu, 4);
    ASSERT_NE(OpenPanel(), nullptr);
    StepSeconds(0.5);

    const test_support::Screenshot shot = screen.Shoot("charms", "VILLAGE_KEEP_CHARMS_SCREENSHOT");
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    // Screen spots of the panel's layout: the middle is (360, 640), cells two to a row.
    auto cellAt = [&](int index, int dx, int dy) {
        return shot.At((index % 2 == 0 ? -152 : 152) + dx, 205 - (index / 2) * 190 + dy);
    };
    auto reddish = [](engine::Color c) { return c.r > 150 && c.g < 110 && c.b < 110; };
    auto greenish = [](engine::Color c) { return c.g > c.r + 30 && c.g > c.b + 30; };
    auto cellBack = [](engine::Color c) { return c.r > 240 && c.g > 225 && c.b > 190; };
    // Charm 1 claimed: its red mark where the button would be.
    EXPECT_TRUE(reddish(cellAt(0, -10, -70)));
    // Charm 5 at its target: the green claim button; charm 2 halfway: neither.
    EXPECT_TRUE(greenish(cellAt(4, 20, -70)));
    EXPECT_TRUE(cellBack(cellAt(1, 55, -70)));
    // The cells are drawn cards that stay inside the task window's frame (its inner line 309 out
    // from the middle): every row's cards end 296 out, the screen shows past them.
    for (int row = 0; row < 4; ++row) {
        const int y = 640 - (205 - row * 190);
        auto lit = [](engine::Color c) { return c.r + c.g + c.b > 120; };
        EXPECT_GT(shot.Picture().Count(360 + 280, y, 360 + 297, y + 1, lit), 10) << row;
        EXPECT_EQ(shot.Picture().Count(360 + 300, y - 80, 360 + 320, y + 80, lit), 0) << row;
        EXPECT_EQ(shot.Picture().Count(360 - 320, y - 80, 360 - 300, y + 80, lit), 0) << row;
    }
    // The combined bar at 1 / 8: filled at its left end, track at its right end.
    const engine::Color left = shot.At(30 - 170, 410), right = shot.At(30 + 170, 410);
    EXPECT_GT(left.r, left.b + 80);
    EXPECT_NE(left, right);
    // The names in dark text, the combined one's in its section.
    auto dark = [](engine::Color c) { return c.r < 140 && c.g < 100 && c.b < 80; };
    EXPECT_GT(shot.Picture().Count(360 - 110 - 90, 640 - 275 - 14, 360 - 110 + 90, 640 - 275 + 14, dark), 30);
    EXPECT_GT(shot.Picture().Count(360 + 30 - 60, 640 - 490 - 18, 360 + 30 + 60, 640 - 490 + 18, dark), 30);
    // The pointing hand over the first icon.
    EXPECT_NE(shot.At(-250, 190), shot.At(-250, 120));
}

// A charm's icon tapped: its full-size picture over the dimmed panel.
TEST_F(CharmsScreenshotTest, TheFullSizePictureOfACharm) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_NE(OpenPanel(), nullptr);
    Tap(Cell(Rune::WenNiFuBuFu)->AvaterBtn);
    StepSeconds(0.5);
    const test_support::Screenshot taken = screen.Shoot("charm_picture", "VILLAGE_KEEP_CHARM_PICTURE_SCREENSHOT");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    // The dimmed panel round the picture, the picture's own colours in its middle, the button.
    const engine::Color dim = shot.At(20, 640);
    EXPECT_LT(dim.r, 80);
    const engine::Color middle = shot.At(360, 640 - 60);
    EXPECT_GT(std::max({middle.r, middle.g, middle.b}), 150);
    const engine::Color button = shot.At(300, 640 + 300);
    EXPECT_GT(button.r, 200);
    EXPECT_GT(button.r, button.b + 80);
}

}  // namespace
}  // namespace Game::testing
