// The village map with buildings, drawn by the software renderer with its Chinese texts; the
// picture is read back and checked at known spots.
#include <gtest/gtest.h>

#include "config/config_helper.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/event_system.h"
#include "framework/ui/ui_manager.h"
#include "player/building_picture.h"
#include "player/player_windows.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"
#include "player/ui_top_info_view.h"
#include "tests/support/headless_screen.h"
#include "tests/village/map_fixture.h"
#include "village/building_controller.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;

using VillageScreenshotTest = VillageMapTest;

TEST_F(VillageScreenshotTest, TheVillageMapWithBuildingsInChinese) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    ASSERT_TRUE(screen.Renderer().HasFont()) << "the Chinese font (fonts-wqy-microhei) is missing";
    SetGold("1W");
    OpenMap();
    Click(Sign(11000)->buildBtn);
    StepSeconds(2);
    const test_support::Screenshot taken = screen.Shoot("village");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    auto rgb = [](engine::Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    // The rank's colour bands at the top (sky) and the bottom (bushes) of the screen tint their pictures.
    const engine::Color sky = shot.At(20, 20), edge = shot.At(20, 1270);
    EXPECT_TRUE(sky.b > sky.r && sky.b >= sky.g) << rgb(sky);
    EXPECT_TRUE(edge.g > edge.r && edge.g > edge.b) << rgb(edge);
    // The drawn ground: grass away from the plots, the sandy path from the committee up to the orchard.
    const engine::Color grass = shot.At(40, 800), lane = shot.At(360, 600);
    EXPECT_TRUE(grass.g > grass.r + 20 && grass.g > grass.b + 40) << rgb(grass);
    EXPECT_TRUE(lane.r > 200 && lane.g > 180 && lane.b > 120 && lane.b < 190) << rgb(lane);
    // Nothing black at the screen's edges, where the map meets the next screens.
    auto black = [](engine::Color c) { return c.r < 30 && c.g < 30 && c.b < 30; };
    EXPECT_EQ(shot.Count(0, 150, 4, 1140, black) + shot.Count(716, 150, 720, 1140, black), 0);
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    // The apple orchard's wooden sign (slot 1 at (0, 320) of the centre) and its white name.
    const int signY = 640 - 320;
    auto wood = [](engine::Color c) {
        return c.r > 140 && c.r < 235 && c.g > 90 && c.g < 175 && c.b > 40 && c.b < 115;
    };
    EXPECT_GT(shot.Count(280, signY - 50, 440, signY + 40, wood), 6000);
    EXPECT_GT(shot.Count(280, signY - 45, 440, signY - 10, white), 40);
    // The wheat field stands in slot 0 at (-140, 200): its picture, its Chinese name below it.
    const int fieldX = 360 - 140, fieldY = 640 - 200 - 10;
    auto wheat = [](engine::Color c) { return c.r > 200 && c.g > 140 && c.b < 90; };  // the wheat's gold
    EXPECT_GT(shot.Count(fieldX - 60, fieldY - 50, fieldX + 60, fieldY + 50, wheat), 1500);
    EXPECT_GT(shot.Count(fieldX - 90, fieldY + 75, fieldX + 90, fieldY + 105, white), 30);
}

// The wheat field becomes the rice farm: after the saucer the reward pop-up shows the farm's
// picture, its Chinese name and the output-gain line with the specialty the farm yields.
TEST_F(VillageScreenshotTest, TheBuildingRewardPopUpShowsThePictureAndTheOutputGain) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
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
    const test_support::Screenshot taken = screen.Shoot("reward", "VILLAGE_KEEP_REWARD_SCREENSHOT");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());

    // A node's pixels that pass `test`, and its area.
    auto box = [&](engine::Node* n, auto test) {
        const test_support::PixelBox b = test_support::BoxOf(n);
        return std::pair{shot.Count(b.x0, b.y0, b.x1, b.y1, test), b.Area()};
    };
    const auto* farm = TolvaneConfig::ConfigHelper::tableConfig()->GetBuildingByid(11002);
    ASSERT_EQ(middle.buildingSpineRoot->ChildCount(), 1);
    // The rice farm's drawn picture: golden ears on green ground, not its stand-in colour.
    const engine::Color farmColor = BuildingPlaceholderColor(*farm);
    auto [farmGold, farmArea] =
        box(middle.buildingSpineRoot->Child(0), [](engine::Color c) { return c.r > 200 && c.g > 140 && c.b < 90; });
    auto [farmFlat, farmArea2] =
        box(middle.buildingSpineRoot->Child(0), [&](engine::Color c) { return c == farmColor; });
    EXPECT_GT(farmGold, 300);
    EXPECT_LT(farmFlat, farmArea2 / 10);
    // The specialty's picture (spec_3001 of its atlas: rice on a cream disc) and the gain's dark Chinese text.
    EXPECT_EQ(middle.unlockSpecImage->sprite.ref.sprite, "spec_3001");
    EXPECT_TRUE(middle.unlockSpecImage->sprite.hasPicture);
    auto [specPixels, specArea] =
        box(middle.unlockSpecImage->node(), [](engine::Color c) { return c.r > 220 && c.g > 200 && c.b > 150; });
    EXPECT_GT(specPixels, specArea / 3);
    auto [textPixels, textArea] =
        box(middle.buildingCreateTxt->node(), [](engine::Color c) { return c.r < 120 && c.g < 120 && c.b < 120; });
    EXPECT_GT(textPixels, 100);
}

// The orchard in the top slot shows its coin bubble where the top bar leaves the map in view: the
// top bar with its goal row ends 250 below the screen's top, and the whole bubble is drawn below
// it, its coin's gold at its place, and a finger on it collects.
TEST_F(VillageScreenshotTest, TheTopSlotsCoinBubbleStaysBelowTheTopBar) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    RegisterPlayerWindows();
    SetGold("1W");
    OpenMap();
    Click(Sign(12000)->buildBtn);
    StepSeconds(2);
    auto* orchard = ProductView(12000);
    ASSERT_NE(orchard, nullptr);
    ASSERT_NE(orchard->recycleGoldImage, nullptr);
    ASSERT_TRUE(orchard->recycleGoldImage->node()->ActiveInHierarchy());
    Framework::UIManager::Instance().ShowUIForms<UITopInfoView>();
    StepSeconds(0.5);
    auto* bar = Framework::UIManager::Instance().FindLoaded<UITopInfoView>();
    ASSERT_NE(bar, nullptr);
    engine::Node* goalRow = bar->node()->Find("plotsInfoObj");
    ASSERT_NE(goalRow, nullptr);
    const int hudBottom = test_support::BoxOf(goalRow).y1;
    EXPECT_GE(hudBottom, 250);
    const auto [left, top, right, bottom] = test_support::BoxOf(orchard->recycleGoldImage->node());
    EXPECT_GE(top, hudBottom) << "the bubble's top at " << top;
    const test_support::Screenshot taken = screen.Shoot("village_top_bubble");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    auto coin = [](engine::Color p) { return p.r > 200 && p.g > 150 && p.b < 110; };
    EXPECT_GT(shot.Count(left, top, right, bottom, coin), 150);
    // A finger on the bubble reaches the building's collect button, nothing of the top bar.
    const float x = (left + right) / 2.0f, y = (top + bottom) / 2.0f;
    const engine::Node* hit = engine::RaycastUi(x, y, 720, 1280).node;
    engine::Node* collect = orchard->recycleGoldButton->node();
    ASSERT_TRUE(hit && (hit == collect || hit->IsChildOf(collect))) << (hit ? hit->name() : "nothing");
    const TokenNum before = Gold();
    engine::EventSystem::Tap(x, y);
    StepFrames(2);
    EXPECT_FALSE(orchard->recycleGoldImage->node()->ActiveInHierarchy());
    EXPECT_GT(Gold(), before);
}

}  // namespace
}  // namespace Game::testing
