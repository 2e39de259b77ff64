// The sign-in sheet drawn by the software renderer the day after the first claim: day 1 carries
// the signed mark, day 2 the highlight of the day to claim, the other cells are plain.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "daily/sign_in/sign_in_controller.h"
#include "daily/sign_in/ui_sign_in.h"
#include "engine/core/node.h"
#include "framework/local_clock.h"
#include "framework/ui/ui_manager.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using SignInScreenshotTest = DailyTest;
using Framework::LocalClock;

TEST_F(SignInScreenshotTest, TheSheetWithDayOneSignedAndDayTwoToClaim) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    StartLuckyDraw();
    const auto today = LocalClock::SystemNow();
    LocalClock::SetSource([today] { return today; });
    auto& control = UISignInController::Instance();
    control.Init();
    control.model.SignInProgress = 2;  // day 1 claimed yesterday
    control.model.LastSignInDay = today - std::chrono::days(1);
    Framework::UIManager::Instance().ShowUIForms<UISignInView>();
    StepFrames(2);
    ASSERT_NE(control.view(), nullptr);

    const test_support::Screenshot taken = screen.Shoot("signin");
    LocalClock::SetSource(nullptr);
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    // Cell centres: four across 160 apart 170 above the middle, three below 60 under it.
    const int cx = shot.W() / 2, cy = shot.H() / 2;
    const int at[7][2] = {{-240, 170}, {-80, 170}, {80, 170}, {240, 170}, {-160, -60}, {0, -60}, {160, -60}};
    // Inside a cell's left edge, beside its icon.
    auto corner = [&](int k) { return shot.At(cx + at[k][0] - 60, cy - at[k][1] - 50); };
    // The day to sign is lit orange in the shape of its card.
    const engine::Color highlight{0xFF, 0x9A, 0x2E, 255};
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
    };
    EXPECT_TRUE(near(corner(1), highlight));
    const engine::Color plain = corner(2);
    EXPECT_NE(plain, highlight);
    for (int k = 3; k < 7; ++k) EXPECT_EQ(corner(k), plain) << k;
    // The signed mark: a green veil over day 1.
    const engine::Color signedDay = corner(0);
    EXPECT_GT(signedDay.g, signedDay.r);
    EXPECT_GT(signedDay.g, signedDay.b);
    // Its white label "已签到" in the middle of the cell.
    auto white = [](engine::Color c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    const int x0 = cx + at[0][0], y0 = cy - at[0][1];
    EXPECT_GT(shot.Count(x0 - 50, y0 - 15, x0 + 50, y0 + 15, white), 30);
    // Day 3's amount, in dark text under its icon.
    auto dark = [](engine::Color c) { return c.r < 120 && c.g < 100 && c.b < 80; };
    const int x2 = cx + at[2][0], y2 = cy - at[2][1];
    EXPECT_GT(shot.Count(x2 - 60, y2 + 30, x2 + 60, y2 + 58, dark), 20);
}

}  // namespace
}  // namespace Game::testing
