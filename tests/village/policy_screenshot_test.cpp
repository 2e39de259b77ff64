// The policy window drawn by the software renderer right after a 5 % policy was bought: the
// selected cell glows, the banner shows its white text, checked at known spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

    // Cells 117 apart across, 230 above the centre: drawn cards, light, the selected one orange.
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    auto cellFace = [&](int i) { return shot.At(cx + (i - 2) * 117 - 38, cy - 230 - 76); };
    auto orange = [](engine::Color c) { return c.r > 230 && c.g > 120 && c.g < 220 && c.b < 120; };
    auto light = [](engine::Color c) { return c.r > 240 && c.g > 235 && c.b > 215; };
    EXPECT_TRUE(orange(cellFace(4)));  // the last policy, selected
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(light(cellFace(i))) << i;
    // The five stand evenly inside the frame's inner line, none over it.
    const test_support::FrameMargins m = test_support::MarginsInside(shot, cy - 260, cx - 300, cx + 299);
    EXPECT_TRUE(m.leftLine && m.rightLine) << "a cell over the frame's inner line";
    EXPECT_GE(std::min(m.left, m.right), 10) << m.left << " / " << m.right;
    EXPECT_LE(std::abs(m.left - m.right), 2) << m.left << " / " << m.right;
    // The red banner ribbon 150 above the centre with its white text.
    const engine::Color banner = shot.At(cx - 250, cy - 130);
    EXPECT_TRUE(banner.r > 180 && banner.g < 110 && banner.b < 100);
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    EXPECT_GT(shot.Count(cx - 150, cy - 180, cx + 150, cy - 120, white), 100);
    // The confirmation panel is gone: the buy button shows, a drawn button lit at its top, as the
    // close button is.
    const engine::Color buyTop = shot.At(cx - 100, cy + 220 - 25), buyFoot = shot.At(cx - 100, cy + 220 + 25);
    EXPECT_TRUE(orange(buyFoot));
    EXPECT_GT(buyTop.r + buyTop.g + buyTop.b, buyFoot.r + buyFoot.g + buyFoot.b + 40);
    const engine::Color backTop = shot.At(cx + 240, cy - 470 - 14), backFoot = shot.At(cx + 240, cy - 470 + 14);
    EXPECT_GT(backTop.r + backTop.g + backTop.b, backFoot.r + backFoot.g + backFoot.b + 40);
}

}  // namespace
}  // namespace Game::testing
