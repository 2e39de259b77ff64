// The game screen with the top bar and the bottom menu, drawn by the software renderer into a
// PNG and checked at known spots: the bars, the tabs, and the Chinese texts on them.
#include <gtest/gtest.h>

#include "player/ui_menu.h"
#include "player/ui_top_info_view.h"
#include "tests/player/village_ui_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Picture = test_support::PngPicture;

class VillageScreenTest : public VillageUiTest {};

TEST_F(VillageScreenTest, TopBarAndBottomMenuInChinese) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    SetTitle(1);
    SetGold(TokenNum(12345));
    SetDiamond(88);
    Open<UIMenu>();
    Open<UITopInfoView>();
    StepSeconds(0.5);

    const test_support::Screenshot taken = screen.Shoot("village");
    const Picture& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    ASSERT_EQ(shot.H(), 1280);

    auto rgb = [](engine::Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    const engine::Color bar = shot.At(700, 60), menu = shot.At(143, 1270);
    EXPECT_TRUE(bar.g > bar.r + 40 && bar.g > bar.b + 40) << "the top bar's green: " << rgb(bar);
    EXPECT_TRUE(menu.b > menu.r && menu.r < 90 && menu.b < 110) << "the menu bar between two tabs: " << rgb(menu);
    // Each counter of the top bar has its own currency's picture.
    auto yellow = [](engine::Color c) { return c.r > 200 && c.g > 140 && c.b < 90; };
    auto blue = [](engine::Color c) { return c.b > 180 && c.r < 120; };
    auto white = [](engine::Color c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    EXPECT_GT(shot.Count(166, 98, 198, 130, yellow), 300);  // the gold coin
    EXPECT_EQ(shot.Count(166, 98, 198, 130, blue), 0);
    EXPECT_GT(shot.Count(356, 98, 388, 130, blue), 150);  // GDP's chart on a blue disc
    EXPECT_GT(shot.Count(356, 98, 388, 130, white), 80);
    EXPECT_GT(shot.Count(545, 98, 577, 130, [](engine::Color c) { return c.b > 200 && c.g > 150; }),
              150);  // the diamond
    EXPECT_EQ(shot.Count(545, 98, 577, 130, yellow), 0);
    // Side buttons are pictures: the lottery's pink tile.
    const engine::Color luck = shot.At(30, 230);
    EXPECT_TRUE(luck.r > 200 && luck.b > 120 && luck.g < 200) << rgb(luck);
    // The chosen home tab shows its full colours; the business hub and the charm city, whose pages
    // are not in the game yet, are locked (dimmed).
    const engine::Color home = shot.At(30, 1175), hub = shot.At(215, 1240), pvp = shot.At(460, 1175);
    EXPECT_TRUE(home.g > 200 && home.r > 150) << "the chosen tab is not dimmed: " << rgb(home);
    EXPECT_TRUE(hub.r < 0xF0 * 0.85 && hub.r > hub.b) << "the locked orange tab is dimmed: " << rgb(hub);
    EXPECT_TRUE(pvp.r < 0xE3 * 0.85 && pvp.b < 0xFF * 0.85) << "the locked tab is dimmed: " << rgb(pvp);
    // White strokes of the Chinese texts: the village name on the top bar, the tab labels.
    EXPECT_GT(shot.Count(160, 18, 520, 74, white), 150);
    EXPECT_GT(shot.Count(4, 1150, 140, 1270, white), 80);
    EXPECT_EQ(shot.Count(300, 560, 700, 800, white), 0);  // the village shows through the middle
}

}  // namespace
}  // namespace Game::testing
