// The policy window drawn by the software renderer right after a 5 % policy was bought: the
// selected cell glows, the banner shows its white text, checked at known spots.
#include <gtest/gtest.h>

#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/stage_property_system.h"
#include "tests/support/headless_screen.h"
#include "tests/village/map_fixture.h"
#include "village/policy/policy_controller.h"
#include "village/policy/policy_install.h"
#include "village/policy/ui_policy_view.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using PolicyScreenshotTest = VillageMapTest;

TEST_F(PolicyScreenshotTest, TheWindowWithTheBannerOfABoughtPolicy) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    InstallPolicies();
    PolicyController::Instance().Init();
    Framework::SystemControl::Get<StagePropertySystem>()->AddDiamond(100);
    Framework::UIManager::Instance().ShowUIForms<UIPolicyView>();
    StepFrames(2);
    UIPolicyView* window = PolicyController::Instance().view();
    ASSERT_NE(window, nullptr);
    Click(window->buyBtn);
    Click(window->uiConfirm->confirmBtn);
    StepFrames(2);
    const test_support::Screenshot taken = screen.Shoot("policy");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    // Cells 128 apart across, 230 above the centre; a cell's top corner is outside its icon.
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    auto cellCorner = [&](int i) { return shot.At(cx + (i - 2) * 128 - 52, cy - 230 - 84); };
    const engine::Color glow{0xFF, 0x7A, 0x1A, 255};
    EXPECT_EQ(cellCorner(4), glow);  // the last policy, selected
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cellCorner(i), (engine::Color{0xFF, 0xFF, 0xFF, 255})) << i;
    // The red banner 150 above the centre with its white text.
    const engine::Color bannerRed{0xE7, 0x4C, 0x3C, 255};
    EXPECT_EQ(shot.At(cx - 320, cy - 150), bannerRed);
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    EXPECT_GT(shot.Count(cx - 150, cy - 180, cx + 150, cy - 120, white), 100);
    // The confirmation panel is gone: the buy button shows in its own colour.
    EXPECT_EQ(shot.At(cx - 120, cy + 220 + 30), (engine::Color{0xF7, 0xB7, 0x33, 255}));
}

}  // namespace
}  // namespace Game::testing
