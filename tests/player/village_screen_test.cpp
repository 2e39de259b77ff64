// The game screen with the top bar and the bottom menu, drawn by the software renderer into a
// PNG and checked at known spots: the bars, the tabs, and the Chinese texts on them.
#include <gtest/gtest.h>

#include <cstdlib>


#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "player/ui_menu.h"
#include "player/ui_top_info_view.h"
#include "tests/player/village_ui_fixture.h"
#include "tests/support/png_picture.h"

namespace Game::testing {
namespace {

using Picture = test_support::PngPicture;

class VillageScreenTest : public VillageUiTest {};

TEST_F(VillageScreenTest, TopBarAndBottomMenuInChinese) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    SetTitle(1);
    SetGold(TokenNum(12345));
    SetDiamond(88);
    Open<UIMenu>();
    Open<UITopInfoView>();
    StepSeconds(0.5);

    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");  // a path to look at the picture
    const std::string path = keep ? std::string(keep) : (DataDir() / "village.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    engine::UiHost::Detach();
    Picture shot(path);
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);
    ASSERT_EQ(shot.H(), 1280);

    EXPECT_EQ(shot.At(700, 8), (engine::Color{0x2F, 0x7D, 0x4F, 255}));    // the top bar
    EXPECT_EQ(shot.At(143, 1270), (engine::Color{0x2E, 0x3B, 0x4E, 255}));  // the menu bar between two tabs
    // The home tab is down (pressed look); the business-hub and charm-city tabs, whose pages are
    // not in the game yet, are locked (dimmed): all darker than their sprites.
    auto darker = [](engine::Color c, engine::Color sprite) { return c.r < sprite.r && c.g < sprite.g && c.b < sprite.b; };
    EXPECT_TRUE(darker(shot.At(10, 1270), {0x4C, 0xAF, 0x50, 255}));
    const engine::Color hub = shot.At(215, 1270);  // its sprite (FF9800) has no blue to lose
    EXPECT_TRUE(hub.r < 0xFF && hub.g < 0x98);
    EXPECT_TRUE(darker(shot.At(500, 1270), {0xBA, 0x68, 0xC8, 255}));
    // White strokes of the Chinese texts: the village name on the top bar, the tab labels.
    auto white = [](engine::Color c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    EXPECT_GT(shot.Count(160, 18, 520, 74, white), 150);
    EXPECT_GT(shot.Count(4, 1150, 140, 1270, white), 80);
    EXPECT_EQ(shot.Count(300, 500, 700, 800, white), 0);  // the village shows through the middle
}

}  // namespace
}  // namespace Game::testing
