// The e-commerce panel drawn by the software renderer with two product buildings: two offer
// entries with their goods, the four others under their mask, the live button in green.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "tests/commerce/ecom_panel_fixture.h"
#include "tests/support/png_picture.h"

namespace Game::testing {
namespace {

using EComScreenshotTest = EComPanelTest;

TEST_F(EComScreenshotTest, ThePanelWithTwoOffersAndFourMaskedEntries) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    ASSERT_NE(ShowPanel(), nullptr);
    StepFrames(2);

    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");
    engine::UiHost::RenderFrame();
    const std::string path = keep ? std::string(keep) + ".ecom.png" : (DataDir() / "ecom.png").string();
    EXPECT_TRUE(renderer->SaveScreenshot(path));
    engine::UiHost::Detach();
    test_support::PngPicture shot(path);
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    // The panel's centre is 40 below the screen's; the entries sit 215 apart, rows at 210 and 10.
    const int cx = shot.W() / 2, cy = shot.H() / 2 + 40;
    auto at = [&](int x, int y) { return shot.At(cx + x, cy - y); };
    auto luma = [](engine::Color c) { return c.r * 3 + c.g * 6 + c.b; };
    // A corner of each entry: the two offers are plain cells, the masked ones are darker.
    const engine::Color offer = at(-215 - 85, 210 - 80);
    EXPECT_EQ(at(0 - 85, 210 - 80), offer);
    const int masked[4][2] = {{215, 210}, {-215, 10}, {0, 10}, {215, 10}};
    for (const auto& m : masked) EXPECT_LT(luma(at(m[0] - 85, m[1] - 80)), luma(offer)) << m[0] << "," << m[1];
    // The goods' icons differ from the plain cell at the icon's place.
    EXPECT_NE(at(-215, 240), offer);
    // The green live button at the bottom.
    const engine::Color live = at(-100, -470);
    EXPECT_GT(live.g, live.r);
    EXPECT_GT(live.g, live.b);
}

}  // namespace
}  // namespace Game::testing
