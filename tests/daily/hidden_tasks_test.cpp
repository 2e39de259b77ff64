// The hidden tasks: the committee levels at which each task waits or fails the chain as a table,
// then the chain played on the village map: each object stands at one of its task's positions
// left, a tap counts it and the next shows at another, a task found and not claimed survives a
// restart, the next task waits for its committee level, and after the fourth claim the chain is
// finished, the statue shows, and a restart keeps it finished.
#include <gtest/gtest.h>

#include <algorithm>

#include "daily/tasks/hide_task_controller.h"
#include "daily/tasks/hide_task_item.h"
#include "daily/tasks/task_controller.h"
#include "daily/tasks/task_rune_view.h"
#include "daily/tasks/ui_task_view.h"
#include "engine/core/node.h"
#include "framework/ui/ui_manager.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/ui_menu.h"
#include "player/ui_services.h"
#include "tests/daily/daily_fixture.h"
#include "tests/player/kept_grant_check.h"
#include "tests/support/headless_screen.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/map/ui_back_ground.h"
#include "village/village_hooks.h"
#include "village/village_startup.h"

namespace Game::testing {
namespace {

class HiddenTasksTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        InstallVillage();  // the village map's windows, as the game registers them
        StartLuckyDraw();  // the server, the red dots and the daily activities
        BackGroundController::Instance().BackgroundInit();
        BuildingController::Instance().Init();
        Committee(1);
        control().Init();
    }
    static HideTaskController& control() { return HideTaskController::Instance(); }
    static HideTaskModel& model() { return control().hidetaskModel; }
    static void Committee(int level) {
        BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(20000 + level);
    }
    // A committee rise as the village reports it.
    static void Rise(int level) {
        Committee(level);
        VillageHooks::Current().RefreshHideTasks();
    }
    static UIBackGround* Map() { return BackGroundController::Instance().uiBackGround.Get(); }
    static void OpenMap() {
        Framework::UIManager::Instance().ShowUIForms<UIBackGround>();
        StepFrames(2);
        ASSERT_NE(Map(), nullptr);
    }
    static engine::Node* Object() { return Map()->hideTaskItem; }
    static bool ObjectShown() { return Object()->ActiveInHierarchy(); }
    static HideTaskItem* Item() { return Object()->GetComponent<HideTaskItem>(); }
    static int Dot() { return RedDotController::Instance().GetValue(model().GetHiddenTaskDotPath()); }
    static UITaskView* Page() { return UITaskController::Instance().uiTaskView.Get(); }
    static void OpenTaskWindow() {
        Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
        UIServices::Current().GetTaskRefreshAvailableFromView();
        ASSERT_TRUE(RunUntil([] { return !UITaskController::Instance().Asking(); }));
        StepFrames(2);
    }
    static void CloseTaskWindow() {
        Framework::UIManager::Instance().CloseUIForms<UITask_Rune>();
        StepFrames(5);
    }
    static void Restart() {
        control().SaveData();
        model() = HideTaskModel{};
        control().LoadData();
        VillageHooks::Current().RefreshHideTasks();
    }
    // Finds every object of the current task, checking each stands where one is left.
    static void FindAll() {
        const auto* row = control().Row(model().hideTaskIndex);
        ASSERT_NE(row, nullptr);
        for (std::size_t found = 0; found < row->taskPos.size(); ++found) {
            SCOPED_TRACE(found);
            ASSERT_TRUE(ObjectShown());
            const engine::Vec2 at = Object()->rect().anchoredPosition;
            auto& left = model().hideTaskPosLst;
            ASSERT_EQ(left.size(), row->taskPos.size() - found);
            EXPECT_NE(
                std::find_if(left.begin(), left.end(), [&](const HidePos& p) { return p.x == at.x && p.y == at.y; }),
                left.end());
            EXPECT_TRUE(Item()->HoldsObject());
            Tap(Item()->btnClicked);
            Tap(Item()->btnClicked);  // locked until the find is counted
            EXPECT_FALSE(Item()->HoldsObject());
            EXPECT_EQ(Item()->txtProgress->text, std::to_string(found + 1) + "/" + std::to_string(row->taskPos.size()));
            StepSeconds(HideTaskItem::kFoundSeconds + 0.1);
            EXPECT_EQ(left.size(), row->taskPos.size() - found - 1);
            if (!left.empty()) {
                EXPECT_NE(Object()->rect().anchoredPosition, at);  // the next one stands elsewhere
            }
        }
        EXPECT_FALSE(ObjectShown());
        EXPECT_EQ(Dot(), 1);
    }
    static void ClaimStage() {
        OpenTaskWindow();
        ASSERT_NE(Page(), nullptr);
        ASSERT_TRUE(Page()->btnGetHideRewards->IsClickable());
        Tap(Page()->btnGetHideRewards);
        Tap(Page()->btnGetHideRewards);  // one claim per stage
        CloseTaskWindow();
    }
};

TEST_F(HiddenTasksTest, EachTaskWaitsBelowItsLevelAndFailsTheChainTwoLevelsAbove) {
    struct Case {
        int task, level;
        bool fails, waits;
    };
    const Case cases[] = {
        {1, 1, false, false}, {1, 2, false, false}, {1, 3, true, false},  {2, 1, false, true},
        {2, 3, false, false}, {2, 4, true, false},  {3, 2, false, true},  {3, 4, false, false},
        {3, 5, true, false},  {4, 3, false, true},  {4, 4, false, false}, {4, 8, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.task) + " at " + std::to_string(c.level));
        model() = HideTaskModel{};
        model().hideTaskIndex = c.task;
        Committee(c.level);
        control().InitHideTaskState();
        control().RefreshHideTaskStage();
        EXPECT_EQ(model().isDefeate, c.fails);
        EXPECT_EQ(model().isWait, c.waits);
    }
    // A finished chain never fails.
    model() = HideTaskModel{};
    model().hideTaskIndex = 4;
    model().isFinishHideTask = true;
    Committee(8);
    control().InitHideTaskState();
    EXPECT_FALSE(model().isDefeate);
}

TEST_F(HiddenTasksTest, TheChainIsFoundOnTheMapClaimedOnThePanelAndStaysFinished) {
    UITaskController::Instance().Init();
    ASSERT_TRUE(RunUntil([] { return !UITaskController::Instance().Asking(); }));  // the day's spend
    OpenMap();
    ASSERT_EQ(model().hideTaskIndex, 1);
    EXPECT_EQ(Dot(), 0);
    for (int task = 1; task <= HideTaskModel::kTasks; ++task) {
        SCOPED_TRACE(task);
        FindAll();
        if (task == 2) {
            // Found and not claimed survives a restart: badge on, object hidden, claim on.
            Restart();
            EXPECT_EQ(Dot(), 1);
            EXPECT_FALSE(ObjectShown());
        }
        const int diamonds = Diamond();
        ClaimStage();
        EXPECT_EQ(model().getHideTaskRewardsIndex, task);
        auto* popUp = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
        if (task == HideTaskModel::kTasks) break;
        // The stage's reward: one button takes it.
        ASSERT_TRUE(PopUpShown());
        Tap(popUp->buttons.normalBtn_Green);
        StepSeconds(1);
        EXPECT_EQ(Diamond(), diamonds + 40);
        EXPECT_EQ(model().hideTaskIndex, task + 1);
        EXPECT_EQ(Dot(), 0);
        // The next task waits for its committee level; the rise opens it.
        EXPECT_TRUE(model().isWait);
        EXPECT_FALSE(ObjectShown());
        Rise(task + 1);
        EXPECT_FALSE(model().isWait);
    }
    EXPECT_TRUE(model().isFinishHideTask);
    EXPECT_EQ(model().hideTaskIndex, 4);
    EXPECT_EQ(Dot(), 0);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "隐藏任务已经全部完成!"), toasts.end());
    EXPECT_TRUE(Map()->statueGo->node()->ActiveSelf());
    EXPECT_TRUE(VillageHooks::Current().IsFinishHideTask());
    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    OpenTaskWindow();
    EXPECT_TRUE(Page()->finishHideTaskGo->ActiveSelf());
    EXPECT_FALSE(Page()->HideTaskBG->ActiveSelf());
    for (auto* picture : Page()->imgRewardsPictureLst) EXPECT_TRUE(picture->node()->ActiveSelf());
    // The four found stages show on the finished panel, not under it.
    StepSeconds(1);
    const test_support::Screenshot shown = screen.Shoot("finished-stages");
    for (auto* picture : Page()->imgRewardsPictureLst) picture->node()->SetActive(false);
    StepFrames(1);
    const test_support::Screenshot hidden = screen.Shoot("finished-no-stages");
    ASSERT_TRUE(shown.Loaded() && hidden.Loaded());
    for (auto* picture : Page()->imgRewardsPictureLst) {
        EXPECT_GT(test_support::ChangedIn(shown, hidden, test_support::BoxOf(picture->node())), 100)
            << picture->node()->name();
        picture->node()->SetActive(true);
    }

    Restart();
    EXPECT_TRUE(model().isFinishHideTask);
    EXPECT_FALSE(ObjectShown());
    EXPECT_EQ(Dot(), 0);
}

TEST_F(HiddenTasksTest, AStageRewardWhosePopUpWasNeverPressedIsOfferedOnceAfterARestart) {
    UITaskController::Instance().Init();
    ASSERT_TRUE(RunUntil([] { return !UITaskController::Instance().Asking(); }));
    OpenMap();
    FindAll();
    ClaimStage();
    ASSERT_TRUE(PopUpShown());
    ExpectKeptAcrossRestart(
        {{1002, 40}}, [] { Restart(); }, [](int n) { StepFrames(n); });
    EXPECT_EQ(model().getHideTaskRewardsIndex, 1);
}

// The task window over the village while the next object waits on the map: the window hides the
// object wholly (the frame is the same with the object taken away), and the found stage's picture
// stands inside the hidden-task panel, not on the window's frame.
TEST_F(HiddenTasksTest, TheTaskWindowHidesTheMapsObjectAndHoldsTheFoundStagesInItsPanel) {
    UITaskController::Instance().Init();
    ASSERT_TRUE(RunUntil([] { return !UITaskController::Instance().Asking(); }));
    OpenMap();
    FindAll();
    ClaimStage();
    ASSERT_TRUE(PopUpShown());
    Tap(Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>()->buttons.normalBtn_Green);
    StepSeconds(1);
    Rise(2);
    ASSERT_TRUE(ObjectShown());
    ASSERT_TRUE(Item()->HoldsObject());

    test_support::HeadlessScreen screen(DataDir());
    ASSERT_TRUE(screen.Ready());
    OpenTaskWindow();
    StepSeconds(1);  // the window's entrance is over
    ASSERT_NE(Page(), nullptr);
    const test_support::Screenshot with = screen.Shoot("tasks-over-object", "VILLAGE_KEEP_TASKS_SCREENSHOT");
    Object()->SetActive(false);
    StepFrames(1);
    const test_support::Screenshot without = screen.Shoot("tasks-no-object");
    ASSERT_TRUE(with.Loaded() && without.Loaded());
    const test_support::PixelBox object = test_support::BoxOf(Object());
    ASSERT_LT(object.x0, object.x1);
    EXPECT_EQ(test_support::ChangedIn(with, without, object), 0);

    const test_support::PixelBox panel = test_support::BoxOf(Page()->HideTaskBG);
    int shown = 0;
    for (auto* picture : Page()->imgRewardsPictureLst) {
        if (!picture->node()->ActiveInHierarchy()) continue;
        ++shown;
        const test_support::PixelBox b = test_support::BoxOf(picture->node());
        EXPECT_GE(b.x0, panel.x0);
        EXPECT_LE(b.x1, panel.x1);
        EXPECT_GE(b.y0, panel.y0);
        EXPECT_LE(b.y1, panel.y1);
    }
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace Game::testing
