// The village map with buildings, drawn by the software renderer with its Chinese texts; the
// picture is read back and checked at known spots.
#include <gtest/gtest.h>


#include "config/config_helper.h"
#include "engine/render/null_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/ui_host.h"
#include "player/building_picture.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"
#include "tests/village/map_fixture.h"
#include "village/building_controller.h"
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

    // The rank's colour bands at the top and the bottom of the screen.
    EXPECT_EQ(shot.At(20, 20), (engine::Color{0x9E, 0xD8, 0xF0, 255}));
    EXPECT_EQ(shot.At(20, 1270), (engine::Color{0x7B, 0xC4, 0x6A, 255}));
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

// The wheat field becomes the rice farm: after the saucer the reward pop-up shows the farm's
// picture, its Chinese name and the output-gain line with the specialty the farm yields.
TEST_F(VillageScreenshotTest, TheBuildingRewardPopUpShowsThePictureAndTheOutputGain) {
    auto renderer = engine::sdl::SdlRenderer::CreateHeadless();
    ASSERT_NE(renderer, nullptr);
    engine::NullPlatform platform;
    engine::UiHost::Attach(&platform, renderer.get());
    ServiceHooks::Current().GetPbModelCreateGoldDes = [](int id) {
        return BuildingController::Instance().GetPbModelCreateGoldDes(id);
    };
    RegisterRewardWindows();
    UIShowRewardsController::Instance().Init();
    SetGold("1Y");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    for (int i = 0; i < 9; ++i) Click(ProductView(11000)->upgradeBtn);
    StepSeconds(4);  // the saucer swaps the picture, then the pop-up opens
    auto& queue = UIShowRewardsController::Instance();
    ASSERT_TRUE(queue.IsShowing);
    auto& view = *queue.UIShowRewardsView_;
    auto& middle = view.middleElement;
    EXPECT_EQ(view.titles.buildingTitleText->text, "恭喜获得稻谷农场");
    const std::string gain = middle.buildingCreateTxt->text;
    EXPECT_EQ(gain.rfind("产量", 0), 0u) << gain;
    EXPECT_NE(gain.find("提升"), std::string::npos) << gain;
    engine::UiHost::RenderFrame();
    const char* keep = std::getenv("VILLAGE_KEEP_REWARD_SCREENSHOT");
    const std::string path = keep ? std::string(keep) : (DataDir() / "reward.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    engine::UiHost::Detach();
    Pixels shot(path);
    ASSERT_TRUE(shot.Loaded());

    // World points (bottom-left origin, y up) to picture pixels.
    auto box = [&](engine::Node* n, auto test) {
        const auto corners = n->rect().GetWorldCorners();
        const int x0 = static_cast<int>(corners[0].x), x1 = static_cast<int>(corners[2].x);
        const int y0 = 1280 - static_cast<int>(corners[2].y), y1 = 1280 - static_cast<int>(corners[0].y);
        return std::pair{shot.Count(x0, y0, x1, y1, test), (x1 - x0) * (y1 - y0)};
    };
    const auto* farm = TolvaneConfig::ConfigHelper::tableConfig()->GetBuildingByid(11002);
    ASSERT_EQ(middle.buildingSpineRoot->ChildCount(), 1);
    const engine::Color farmColor = BuildingPlaceholderColor(*farm);
    auto [farmPixels, farmArea] = box(middle.buildingSpineRoot->Child(0), [&](engine::Color c) { return c == farmColor; });
    EXPECT_GT(farmPixels, farmArea * 8 / 10);
    // The specialty's picture (spec_3001 of its atlas) and the gain's dark Chinese text.
    const engine::Color specColor = middle.unlockSpecImage->sprite.placeholder;
    EXPECT_EQ(middle.unlockSpecImage->sprite.ref.sprite, "spec_3001");
    auto [specPixels, specArea] = box(middle.unlockSpecImage->node(), [&](engine::Color c) { return c == specColor; });
    EXPECT_GT(specPixels, specArea * 8 / 10);
    auto [textPixels, textArea] =
        box(middle.buildingCreateTxt->node(), [](engine::Color c) { return c.r < 120 && c.g < 120 && c.b < 120; });
    EXPECT_GT(textPixels, 100);
}

}  // namespace
}  // namespace Game::testing
