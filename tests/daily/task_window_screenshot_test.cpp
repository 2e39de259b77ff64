// The task window drawn by the software renderer on the first task day: the finished building
// row first with its orange claim button and red point, then the unfinished rows and the claimed
// offline-revenue row last, all gray; the chest bar a quarter full; the task tab's badge up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "daily/tasks/hide_task_controller.h"
#include "daily/tasks/task_controller.h"
#include "daily/tasks/ui_task_item.h"
#include "daily/tasks/ui_task_view.h"
#include "engine/core/node.h"
#include "framework/ui/ui_manager.h"
#include "player/progress_ports.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/headless_screen.h"

namespace Game::testing {
namespace {

using Pixels = test_support::PngPicture;
using TaskWindowScreenshotTest = DailyTest;
using TolvaneConfig::TaskType;

TEST_F(TaskWindowScreenshotTest, TheRowsInClaimOrderWithTheirButtonsAndTheChestBar) {
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    StartLuckyDraw();
    auto& control = UITaskController::Instance();
    HideTaskController::Instance().Init();
    control.Init();
    ASSERT_TRUE(RunUntil([&] { return !control.Asking(); }));
    for (int i = 0; i < 5; ++i) ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::BuildUpgradeCount));
    ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::OfflineRevenueCount));
    for (auto& row : control.model.ItemData)
        if (row->MyType == TaskType::OfflineRevenueCount) control.GetTaskItemRewards(*row);
    Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
    UIServices::Current().GetTaskRefreshAvailableFromView();
    ASSERT_TRUE(RunUntil([&] { return !control.Asking(); }));
    StepFrames(3);
    auto* page = control.uiTaskView.Get();
    ASSERT_NE(page, nullptr);

    const test_support::Screenshot taken = screen.Shoot("tasks");
    const Pixels& shot = taken.Picture();
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.W(), 720);

    // Rows 128 apart from the list's top (y 370), their buttons 208 right of the middle.
    const int cx = shot.W() / 2;
    auto buttonAt = [&](int row) { return shot.At(cx + 208 - 50, 430 + 128 * row + 12); };
    auto text = [](engine::Color c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    };
    auto orange = [](engine::Color c) { return c.r > 200 && c.g > 100 && c.g < 200 && c.b < 100; };
    auto gray = [](engine::Color c) { return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16 && c.r > 90; };
    EXPECT_TRUE(orange(buttonAt(0))) << text(buttonAt(0));
    for (int row = 1; row < 4; ++row) EXPECT_TRUE(gray(buttonAt(row))) << row << ": " << text(buttonAt(row));
    // The task tab's badge is up (one row to claim); the charm tab's is not.
    auto red = [](engine::Color c) { return c.r > 180 && c.g < 100 && c.b < 100; };
    EXPECT_TRUE(red(shot.At(cx - 150 + 108, 640 - 540 - 24))) << text(shot.At(cx - 150 + 108, 640 - 540 - 24));
    EXPECT_FALSE(red(shot.At(cx + 110 + 108, 640 - 540 - 24)));
    // Each button keeps the row's margin inside the card's right edge (its border at 282), where
    // the card's own cream shows, as the icon does inside its left edge.
    auto cream = [](engine::Color c) { return c.r > 235 && c.g > 215 && c.b > 180; };
    for (int row = 0; row < 4; ++row) {
        const int y = 430 + 128 * row;
        EXPECT_EQ(shot.Count(cx + 273, y - 12, cx + 280, y + 12, cream), 7 * 24) << "row " << row;
        EXPECT_EQ(shot.Count(cx - 281, y - 12, cx - 274, y + 12, cream), 7 * 24) << "row " << row;
    }
    // The building row's red point at its button's top right corner.
    const engine::Color dot = shot.At(cx + 264, 430 - 36);
    EXPECT_GT(dot.r, 180);
    EXPECT_LT(dot.g, 100);
    // The chest bar: filled at its left end, empty at its right end.
    const int barY = 680 - 420, barLeft = cx - 100 - 190;
    const engine::Color filled = shot.At(barLeft + 20, barY), empty = shot.At(barLeft + 360, barY);
    EXPECT_NE(filled, empty);
    // The list, the chest's line and its bar stand inside the frame's inner line with the same
    // margin on both sides (they ran onto the border).
    for (int y : {430, 558}) {
        const test_support::FrameMargins m = test_support::MarginsInside(shot, y, cx - 309, cx + 308);
        EXPECT_TRUE(m.leftLine && m.rightLine) << "the list over the frame's inner line at " << y;
        EXPECT_GE(std::min(m.left, m.right), 10) << m.left << " / " << m.right;
        EXPECT_LE(std::abs(m.left - m.right), 2) << m.left << " / " << m.right;
    }
    auto ink = [](engine::Color c) { return c.r < 150 && c.g < 110 && c.b < 80; };
    EXPECT_GT(shot.Count(cx - 290, 190, cx + 100, 230, ink), 300) << "the chest's line";
    EXPECT_EQ(shot.Count(42, 190, cx - 296, 275, ink), 0) << "the chest's line or bar at the frame";
}

}  // namespace
}  // namespace Game::testing
