// The egg and the golden pig: the widget's texts per day as a table, then the egg grown day by day
// through the server's counter 5, the hatch, and the pig's reward once a day through counter 8;
// a refused spend grows nothing and a restart takes today's use from the server.
#include <gtest/gtest.h>

#include <chrono>

#include "daily/egg/egg_controller.h"
#include "daily/egg/egg_view.h"
#include "framework/encrypt_tool.h"
#include "framework/event_center.h"
#include "framework/local_clock.h"
#include "framework/ui/ui_manager.h"
#include "player/net/time_record.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "tests/daily/daily_fixture.h"
#include "tests/player/kept_grant_check.h"

namespace Game::testing {
namespace {

using Framework::LocalClock;
using Framework::LocalTime;

TEST(EggModelTest, TheWidgetShowsTheDaysThenTheHatch) {
    struct Case {
        int needed, days;
        const char *label, *skin, *progress;
        float fill;
        bool canHatch;
    };
    const Case cases[] = {
        {3, 0, "", "defaultegg", "0/3", 0.0f, false},
        {3, 1, "第一天", "day1", "1/3", 1.0f / 3, false},
        {3, 2, "第二天", "day2", "2/3", 2.0f / 3, false},
        {3, 3, "第三天", "day3", "可孵化", 1.0f, true},
        {7, 7, "第七天", "day7", "可孵化", 1.0f, true},
        {9, 8, "", "day7", "8/9", 8.0f / 9, false},      // no picture past the seventh day
        {0, 0, "", "defaultegg", "可孵化", 0.0f, true},  // no days needed: no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.needed) + "/" + std::to_string(c.days));
        EggModel m;
        m.ishatchCount = c.needed;
        m.eggData.hatchCount = c.days;
        EXPECT_EQ(EggModel::DayLabel(c.days), c.label);
        EXPECT_EQ(EggModel::SkinName(c.days), c.skin);
        EXPECT_EQ(m.ProgressText(), c.progress);
        EXPECT_FLOAT_EQ(m.ProgressFill(), c.fill);
        EXPECT_EQ(m.CanHatch(), c.canHatch);
        EXPECT_EQ(m.Action(), c.canHatch ? EggAction::Hatch : EggAction::ClaimEgg);
    }
}

class EggTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        StartLuckyDraw();  // the server, the switches and the daily activities
        StartDays();
        Start();
        control().ShowUnlockAni();
        ASSERT_EQ(control().model.ishatchCount, 3);
    }
    // The player's local clock and the server's day, `d` days after the test began; the game's
    // day change follows.
    void Day(int d) {
        MoveToDay(d);
        if (d > 0) Framework::EventCenter::Broadcast(Framework::EventMsgType::NextDayNotify);
    }
    // Start-up: the save, the table row and the server's count of today's use.
    static void Start() {
        control().Init();
        ASSERT_TRUE(RunUntil([] { return !control().Asking(); }));
    }
    static EggController& control() { return EggController::Instance(); }
    static const EggData& egg() { return control().data(); }
    // A tap on the egg, waiting for the server's answer when it spent.
    static void TapEgg() {
        control().OnBtnClick();
        ASSERT_TRUE(RunUntil([] { return !control().Waiting(); }));
        StepFrames(2);
    }
    static void Spend(TimeRecord counter) {
        bool done = false;
        Framework::EncryptTool::GetTimeRecordRequest(static_cast<int>(counter),
                                                     [&](const std::optional<std::string>&) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    static void TakeReward() {
        auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
        ASSERT_NE(view, nullptr);
        Tap(view->closeButton);
        StepSeconds(1);
    }
};

TEST_F(EggTest, GrowsADayPerServerDayHatchesAndThePigPaysOnceADay) {
    const char* labels[] = {"第一天", "第二天", "第三天"};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        if (d > 0) Day(d);
        EXPECT_FALSE(egg().isTodayGet);
        EXPECT_TRUE(control().model.RedDot());
        TapEgg();
        EXPECT_EQ(egg().hatchCount, d + 1);
        EXPECT_EQ(EggModel::DayLabel(egg().hatchCount), labels[d]);
        if (d == 2) break;
        // A second tap the same day only replays the egg.
        TapEgg();
        EXPECT_EQ(egg().hatchCount, d + 1);
    }
    // The third day reaches the days needed: the hatch tap is open at once, with no server call.
    EXPECT_EQ(control().model.ProgressText(), "可孵化");
    EXPECT_FALSE(egg().isTodayGet);
    control().OnBtnClick();
    EXPECT_FALSE(control().Waiting());
    EXPECT_TRUE(egg().ishatch);

    // The pig's reward is open the same day: 20 diamonds once.
    const int diamonds = Diamond();
    EXPECT_FALSE(egg().isTodayGet);
    TapEgg();
    ASSERT_TRUE(RunUntil([] { return PopUpShown(); }));
    TakeReward();
    EXPECT_EQ(Diamond(), diamonds + 20);
    TapEgg();
    StepSeconds(1);
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(Diamond(), diamonds + 20);

    // The next day pays again.
    Day(3);
    TapEgg();
    ASSERT_TRUE(RunUntil([] { return PopUpShown(); }));
    TakeReward();
    EXPECT_EQ(Diamond(), diamonds + 40);
    EXPECT_EQ(egg().hatchCount, 3);
}

// The widget's egg and pig are figures: the egg rocks while its tap is open, rocks once and idles
// after a granted tap, and wears the crack of its day; the hatched pig hops while its reward is open.
TEST_F(EggTest, TheEggAndThePigAreFiguresThatShowTheDayAndTheOpenTap) {
    EggView* view = control().view.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->eggSkeleton, nullptr);
    ASSERT_NE(view->pigSpine, nullptr);
    auto playing = [](engine::Skeleton* s) { return s->GetCurrent(0) ? s->GetCurrent(0)->animation() : ""; };
    EXPECT_EQ(view->eggSkeleton->skin().name, "defaultegg");
    EXPECT_EQ(playing(view->eggSkeleton), "move");
    EXPECT_TRUE(view->eggSkeleton->GetCurrent(0)->loop);

    TapEgg();
    EXPECT_EQ(view->eggSkeleton->skin().name, "day1");
    EXPECT_EQ(view->eggSkeleton->Attachment("crack"), "crack_1");
    EXPECT_EQ(playing(view->eggSkeleton), "move");
    EXPECT_FALSE(view->eggSkeleton->GetCurrent(0)->loop);
    StepSeconds(1);
    EXPECT_EQ(playing(view->eggSkeleton), "idle");

    for (int d = 1; d < 3; ++d) {
        Day(d);
        TapEgg();
    }
    EXPECT_EQ(view->eggSkeleton->Attachment("crack"), "crack_2");
    control().OnBtnClick();  // hatches
    StepFrames(2);
    EXPECT_TRUE(view->pigSpine->node()->ActiveInHierarchy());
    EXPECT_EQ(playing(view->pigSpine), "gold");
    EXPECT_TRUE(view->pigSpine->GetCurrent(0)->loop);
}

TEST_F(EggTest, ARefusedSpendGrowsNothingAndARestartAsksTheServer) {
    // Today's use of counter 5 is already gone: the tap grows nothing and stays used today.
    Spend(TimeRecord::Egg);
    TapEgg();
    EXPECT_EQ(egg().hatchCount, 0);
    EXPECT_TRUE(egg().isTodayGet);
    TapEgg();
    EXPECT_EQ(egg().hatchCount, 0);

    // A restart the same day: the save is kept and the server's count says today's use is gone.
    control().SaveData();
    control().model.eggData = EggData{};
    Start();
    EXPECT_TRUE(egg().isUnlock);
    EXPECT_TRUE(egg().isTodayGet);

    // A restart on the next server day finds the use open again, and the tap grows the egg.
    control().SaveData();
    MoveToDay(1);
    Start();
    EXPECT_FALSE(egg().isTodayGet);
    TapEgg();
    EXPECT_EQ(egg().hatchCount, 1);
}

TEST_F(EggTest, ALockedEggIgnoresTaps) {
    control().model.eggData = EggData{};
    control().OnBtnClick();
    EXPECT_FALSE(control().Waiting());
    EXPECT_EQ(egg().hatchCount, 0);
    EXPECT_FALSE(egg().isTodayGet);
}

TEST_F(EggTest, ThePigsRewardWhosePopUpWasNeverPressedIsOfferedOnceAfterARestart) {
    control().model.eggData.ishatch = true;
    control().model.eggData.hatchCount = control().model.ishatchCount;
    control().SaveData();
    TapEgg();
    ASSERT_TRUE(RunUntil([] { return PopUpShown(); }));
    ExpectKeptAcrossRestart(
        control().model.rewards, [] { Start(); }, [](int n) { StepFrames(n); });
    // Today's use stays spent on the server: a tap after the restart pays nothing more.
    TapEgg();
    StepSeconds(1);
    EXPECT_FALSE(PopUpShown());
}

}  // namespace
}  // namespace Game::testing
