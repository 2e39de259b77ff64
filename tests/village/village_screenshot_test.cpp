// The village map with buildings, drawn by the software renderer with its Chinese texts; the
// picture is read back and checked at known spots.
#include <gtest/gtest.h>


#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "tests/village/map_fixture.h"
#include "tests/support/png_picture.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

using VillageScreenshotTest = VillageMapTest;

TEST_F(VillageScreenshotTest, TheVillageMapWithBuildingsInChinese) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    SetGold("1W");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    engine::UiHost::RenderFrame();
    const char* keep = std::getenv("VILLAGE_KEEP_SCREENSHOT");
    const std::string path = keep ? std::string(keep) : (DataDir() / "village.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    engine::UiHost::Detach();
    Pixels shot(path);
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    // The rank's colour bands at the top (sky) and the bottom (bushes) of the screen tint their pictures.
    const engine::Color sky = shot.At(20, 20), edge = shot.At(20, 1270);
    EXPECT_TRUE(sky.b > sky.r && sky.b >= sky.g) << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
    EXPECT_TRUE(edge.g > edge.r && edge.g > edge.b) << int(edge.r) << "," << int(edge.g) << "," << int(edge.b);
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    // The apple orchard's sign (slot 1 at (0, 390) of the centre): its wood and its white name.
    const int signY = 640 - 390;
    EXPECT_EQ(shot.At(360 - 75, signY + 45), (engine::Color{0xB0, 0x7A, 0x45, 255}));
    EXPECT_GT(shot.Count(280, signY - 45, 440, signY - 10, white), 40);
    // The wheat field stands in slot 0 at (-160, 200): its picture, its Chinese name below it.
    const int fieldX = 360 - 160, fieldY = 640 - 200 - 10;
    auto building = [](engine::Color c) { return c.r > 100 && c.g > 100 && c.b < 140 && c.a == 255; };
    EXPECT_GT(shot.Count(fieldX - 60, fieldY - 50, fieldX + 60, fieldY + 50, building), 5000);
    EXPECT_GT(shot.Count(fieldX - 90, fieldY + 75, fieldX + 90, fieldY + 105, white), 30);
}

}  // namespace
}  // namespace Game::testing
