// The daily tasks against the in-process game server: reports of three features through their own
// slots move their rows and stop at the goal on the page, a claim grants once, all claimed opens
// the chest whose video doubles its items once; a new server day starts a new task day through
// counter 10 once, the sixth day repeats the fifth, and a start-up without a usable reply keeps
// the saved day's rows on the page and counting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "daily/tasks/task_controller.h"
#include "daily/tasks/task_rune_view.h"
#include "daily/tasks/ui_task_item.h"
#include "daily/tasks/ui_task_view.h"
#include "engine/core/node.h"
#include "engine/sdk/rewarded_video.h"
#include "engine/ui/skeleton_graphic.h"
#include "framework/encrypt_tool.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/progress_ports.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "tests/daily/daily_fixture.h"
#include "tests/player/kept_grant_check.h"

namespace Game::testing {
namespace {

using TolvaneConfig::TaskType;

class DailyTasksTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        StartLuckyDraw();  // the server, the switches, the red dots and the daily activities
        StartDays();
    }
    static UITaskController& control() { return UITaskController::Instance(); }
    static UITaskModel& model() { return control().model; }
    // Start-up: the save, then the counter's answer.
    static void Start() {
        control().Init();
        ASSERT_TRUE(RunUntil([] { return !control().Asking(); }));
    }
    // A new run on the same save.
    static void Restart() {
        control().SaveData();
        model() = UITaskModel{};
        Start();
    }
    // The top bar's task button.
    static void OpenWindow() {
        Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
        UIServices::Current().GetTaskRefreshAvailableFromView();
        ASSERT_TRUE(RunUntil([] { return !control().Asking(); }));
        StepFrames(2);
    }
    static UITaskView* Page() { return control().uiTaskView.Get(); }
    static UITask_Rune* Holder() { return Framework::UIManager::Instance().FindLoaded<UITask_Rune>(); }
    static bool WindowShown() { return Holder() && Holder()->node()->ActiveInHierarchy(); }
    static int Count(TaskType t) {
        auto it = model().TodayTaskProgressDic.find(UITaskModel::KindName(t));
        return it == model().TodayTaskProgressDic.end() ? -1 : it->second;
    }
    // The list's cells in the order shown.
    static std::vector<UITaskItem*> Cells() {
        std::vector<UITaskItem*> cells;
        for (auto& [index, cell] : Page()->viewList->Cells())
            if (auto* item = cell.Get() ? cell.Get()->GetComponent<UITaskItem>() : nullptr) cells.push_back(item);
        return cells;
    }
    static UITaskItem* Cell(TaskType t) {
        for (auto* cell : Cells())
            if (cell->data() && cell->data()->MyType == t) return cell;
        return nullptr;
    }
    static int DailyDot() { return RedDotController::Instance().GetValue(model().GetDailyTaskRedPointPath()); }
    static int ChestDot() { return RedDotController::Instance().GetValue(model().GetChestTaskRedPointPath()); }
    static int Items(int id) { return Framework::SystemControl::Get<PlayerSystem>()->GetItemNumById(id); }
    static UIShowRewardsView* PopUp() { return Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>(); }
    // Every task of day 1 reported up to its goal, each through the slot of the feature that counts it.
    static void FinishDayOne() {
        for (int i = 0; i < 5; ++i) ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::BuildUpgradeCount));
        ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::OfflineRevenueCount));
        ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::LuckyDrawCount));
        ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::SpvsrLevelUpCount));
    }
    static void ClaimAll() {
        for (auto* cell : Cells()) Tap(cell->myButton);
        StepFrames(1);
    }
};

TEST_F(DailyTasksTest, ReportsFromThreeFeaturesMoveTheirTasksStopAtTheGoalAndAClaimGrantsOnce) {
    Start();
    ASSERT_EQ(model().CurrentDay, 1);
    ASSERT_EQ(model().ItemData.size(), 4u);
    for (int i = 0; i < 7; ++i) ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::BuildUpgradeCount));
    ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::SpvsrLevelUpCount));
    ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::OfflineRevenueCount));
    // A kind without a task today, and a value that is no kind, count nothing.
    ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::PVECount));
    ProgressPorts::Current().ReportTask(42);
    EXPECT_EQ(Count(TaskType::BuildUpgradeCount), 7);  // the saved count goes past the goal
    EXPECT_EQ(Count(TaskType::SpvsrLevelUpCount), 1);
    EXPECT_EQ(Count(TaskType::OfflineRevenueCount), 1);
    EXPECT_EQ(Count(TaskType::LuckyDrawCount), 0);
    EXPECT_EQ(Count(TaskType::PVECount), -1);
    EXPECT_EQ(DailyDot(), 3);  // raised once per finished row

    OpenWindow();
    ASSERT_TRUE(WindowShown());
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->node()->ActiveInHierarchy());
    EXPECT_FALSE(Holder()->RuneBtn->interactable());  // no charm panel in the game yet
    EXPECT_FALSE(Holder()->TaskBtn->interactable());
    // Finished rows first, in table order; the unfinished one after them.
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    std::vector<TaskType> order;
    for (auto* c : cells) order.push_back(c->data()->MyType);
    EXPECT_EQ(order, (std::vector<TaskType>{TaskType::BuildUpgradeCount, TaskType::OfflineRevenueCount,
                                            TaskType::SpvsrLevelUpCount, TaskType::LuckyDrawCount}));
    UITaskItem* build = Cell(TaskType::BuildUpgradeCount);
    EXPECT_EQ(build->progressText->text, "5/5");  // shown capped at the goal
    EXPECT_FLOAT_EQ(build->progress->fillAmount(), 1.0f);
    EXPECT_TRUE(build->myButton->IsClickable());
    EXPECT_TRUE(build->redPoint->ActiveSelf());
    EXPECT_EQ(build->btnText->text, "领取");
    EXPECT_EQ(build->txtRewardsNum->text, "10");
    UITaskItem* draw = Cell(TaskType::LuckyDrawCount);
    EXPECT_EQ(draw->progressText->text, "0/1");
    EXPECT_FALSE(draw->myButton->IsClickable());
    EXPECT_EQ(draw->btnText->text, "未完成");

    const int diamonds = Diamond();
    Tap(build->myButton);
    Tap(build->myButton);
    build->GetRewards();  // even called again, the row is claimed already
    EXPECT_EQ(Diamond(), diamonds + 10);
    EXPECT_TRUE(model().CheckIsGetReward(TaskType::BuildUpgradeCount));
    EXPECT_FALSE(build->myButton->IsClickable());
    EXPECT_FALSE(build->redPoint->ActiveSelf());
    EXPECT_EQ(DailyDot(), 2);
    EXPECT_EQ(Page()->progressText->text, "25%");
    // A report after the claim keeps the row claimed.
    ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::BuildUpgradeCount));
    EXPECT_EQ(build->data()->Flag, Framework::MyButtonFlag::NotClick_Done);
}

TEST_F(DailyTasksTest, AllClaimedOpensTheChestAndItsVideoDoublesTheItemsOnce) {
    PreloadVideo();
    Start();
    FinishDayOne();
    OpenWindow();
    EXPECT_FALSE(Page()->chestButton->interactable());
    ClaimAll();
    // The last claim makes the chest due at once.
    EXPECT_EQ(Page()->progressText->text, "100%");
    EXPECT_TRUE(Page()->chestButton->interactable());
    EXPECT_EQ(Page()->txtBoxMsg->text, "点击领取");
    EXPECT_TRUE(Page()->showGetedChest->ActiveSelf());
    EXPECT_EQ(ChestDot(), 1);
    EXPECT_EQ(DailyDot(), 0);

    Tap(Page()->chestButton);
    ASSERT_TRUE(Page()->showChestGo->ActiveSelf());
    Tap(Page()->highChestButton);
    Tap(Page()->highChestButton);  // one opening only
    EXPECT_TRUE(Page()->showBoxGo->ActiveSelf());
    // The chest is drawn dropping in: above its place at first, then set down.
    ASSERT_TRUE(Page()->mHighSkg && Page()->mHighSkg->node()->GetComponent<engine::SkeletonGraphic>());
    StepFrames(1);
    ASSERT_EQ(Page()->mHighSkg->Pose().size(), 1u);
    EXPECT_GT(Page()->mHighSkg->Pose()[0].center.y, 100.f);
    StepSeconds(0.5);
    EXPECT_LT(std::abs(Page()->mHighSkg->Pose()[0].center.y), 40.f);
    StepSeconds(1.0);  // "show up", then "open"
    EXPECT_FALSE(Page()->showBoxGo->ActiveSelf());
    EXPECT_TRUE(model().IsGetChest);
    EXPECT_EQ(ChestDot(), 0);
    ASSERT_TRUE(PopUpShown());

    const int diamonds = Diamond(), parts = Items(8001);
    Tap(PopUp()->buttons.doubleBtn);
    StepSeconds(Video().videoSeconds + 3);
    EXPECT_EQ(Diamond(), diamonds + 200);
    EXPECT_EQ(Items(8001), parts + 4);
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(Page()->chestButton->interactable());

    // Opened again, the chest is taken: the full bar's look, the button off.
    Framework::UIManager::Instance().CloseUIForms<UITask_Rune>();
    StepFrames(5);
    OpenWindow();
    EXPECT_TRUE(Page()->showGetedChest->ActiveSelf());
    EXPECT_FALSE(Page()->revertGetedChest->ActiveSelf());
    EXPECT_FALSE(Page()->chestButton->interactable());
    EXPECT_EQ(Page()->txtBoxMsg->text, "暂不可领");
}

TEST_F(DailyTasksTest, ANewTaskDayLandingWhileThePageIsOpenLeavesNoCellOnAFreedRow) {
    Start();
    OpenWindow();
    const auto before = Cells();
    ASSERT_FALSE(before.empty());
    // The start-up's slow reply lands now: a new task day, its rows built anew.
    control().CheckTodayRefreshData();
    StepFrames(2);
    for (auto* cell : Cells()) {
        ASSERT_NE(cell->data(), nullptr);
        EXPECT_TRUE(std::any_of(model().ItemData.begin(), model().ItemData.end(),
                                [cell](const auto& row) { return row.get() == cell->data(); }));
    }
    // A tap on a cell as it was before reads no freed row and grants nothing.
    const int diamonds = Diamond();
    for (auto* cell : before) cell->GetRewards();
    StepFrames(1);
    EXPECT_EQ(Diamond(), diamonds);
}

TEST_F(DailyTasksTest, ANewServerDayStartsANewTaskDayOnceAndTheFifthDayRepeats) {
    Start();
    ASSERT_EQ(model().CurrentDay, 1);
    FinishDayOne();
    for (auto& row : model().ItemData)
        if (row->MyType == TaskType::OfflineRevenueCount) control().GetTaskItemRewards(*row);

    // The same server day: the counter's use is gone, the rows come back with their counts.
    Restart();
    EXPECT_EQ(model().CurrentDay, 1);
    EXPECT_EQ(Count(TaskType::BuildUpgradeCount), 5);
    EXPECT_TRUE(model().CheckIsGetReward(TaskType::OfflineRevenueCount));
    ASSERT_EQ(model().ItemData.size(), 4u);
    EXPECT_EQ(DailyDot(), 3);

    // The next server day, at start-up: day 2 from nothing.
    MoveToDay(1);
    Restart();
    EXPECT_EQ(model().CurrentDay, 2);
    EXPECT_TRUE(model().TodayGetTaskRewardList.empty());
    EXPECT_FALSE(model().IsGetChest);
    for (auto& [kind, count] : model().TodayTaskProgressDic) EXPECT_EQ(count, 0) << kind;
    EXPECT_EQ(Count(TaskType::ReceiveParcel), 0);
    EXPECT_EQ(Count(TaskType::OfflineRevenueCount), -1);
    // Asked again the same day from the top bar: no second day.
    OpenWindow();
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(model().CurrentDay, 2);

    // The next day arrives while the game runs: the task window's own ask starts it.
    Framework::UIManager::Instance().CloseUIForms<UITask_Rune>();
    StepFrames(5);
    MoveToDay(2);
    OpenWindow();
    EXPECT_EQ(model().CurrentDay, 3);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(Cells().size(), model().ItemData.size());

    // Days four and five, then the fifth day's rows for ever, freshly reset.
    for (int d = 3; d <= 6; ++d) {
        MoveToDay(d);
        if (d == 6) ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::PVECount));
        Restart();
        EXPECT_EQ(model().CurrentDay, std::min(d + 1, UITaskController::repeatDay)) << d;
    }
    EXPECT_EQ(Count(TaskType::PVECount), 0);
    EXPECT_EQ(model().ItemData.size(), 5u);
}

TEST_F(DailyTasksTest, AStartUpWithoutAUsableReplyKeepsTheSavedDaysRowsCounting) {
    Start();
    for (int i = 0; i < 2; ++i) ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::BuildUpgradeCount));
    control().SaveData();

    // The next server day, but the spend's token does not check out: no new day, yesterday's rows.
    MoveToDay(1);
    Framework::EncryptTool::SetTimeRecordRequestSender([](int, Framework::EncryptTool::ReplyCallback reply) {
        reply(std::string(R"({"code":1,"msg":"","data":"not-a-token"})"));
    });
    model() = UITaskModel{};
    Start();
    EXPECT_EQ(model().CurrentDay, 1);
    ASSERT_EQ(model().ItemData.size(), 4u);
    ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::BuildUpgradeCount));
    EXPECT_EQ(Count(TaskType::BuildUpgradeCount), 3);

    // A refused spend: the same.
    Framework::EncryptTool::SetTimeRecordRequestSender([](int, Framework::EncryptTool::ReplyCallback reply) {
        reply(std::string(R"({"code":0,"msg":"used up","data":""})"));
    });
    Restart();
    EXPECT_EQ(model().CurrentDay, 1);
    EXPECT_EQ(Count(TaskType::BuildUpgradeCount), 3);
    ASSERT_EQ(model().ItemData.size(), 4u);

    // No server at all: the same, and the top bar's button says so and opens nothing.
    UseServerPort(1);
    Http().DeSerialization();  // the client reads its address again
    Restart();
    EXPECT_EQ(model().CurrentDay, 1);
    ASSERT_EQ(model().ItemData.size(), 4u);
    ProgressPorts::Current().ReportTask(static_cast<int>(TaskType::BuildUpgradeCount));
    EXPECT_FLOAT_EQ(model().ItemData[0]->CurrentProgress(), 4.0f);
    toasts.clear();
    OpenWindow();
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(Framework::UIManager::Instance().IsShown("UILoadingView"));
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "网络未连接，请连接网络后再试"), toasts.end());
}

TEST_F(DailyTasksTest, AnOpenedChestWhosePopUpWasNeverPressedIsOfferedOnceAfterARestart) {
    Start();
    FinishDayOne();
    OpenWindow();
    ClaimAll();
    Tap(Page()->chestButton);
    Tap(Page()->highChestButton);
    StepSeconds(1.5);
    ASSERT_TRUE(PopUpShown());
    const auto rewards = control().ChestConfig->rewardList_Arg1;
    Framework::UIManager::Instance().CloseUIForms<UITask_Rune>();
    StepFrames(5);
    ExpectKeptAcrossRestart(
        rewards, [] { Restart(); }, [](int n) { StepFrames(n); });
    EXPECT_TRUE(model().IsGetChest);
}

}  // namespace
}  // namespace Game::testing
