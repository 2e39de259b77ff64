// The seven-day sign-in: the sheets' order as a table, then claims through the window against the
// server's counter 1 over eight local days, a refused spend, and a restart on the day of a claim.
#include <gtest/gtest.h>

#include <chrono>

#include "daily/sign_in/sign_in_controller.h"
#include "daily/sign_in/ui_sign_in.h"
#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/sdk/rewarded_video.h"
#include "framework/encrypt_tool.h"
#include "framework/local_clock.h"
#include "framework/ui/ui_manager.h"
#include "player/gm/gm_services.h"
#include "player/net/time_record.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_supervisor_model.h"
#include "tests/daily/daily_fixture.h"
#include "tests/player/kept_grant_check.h"

namespace Game::testing {
namespace {

using Framework::LocalClock;
using Framework::LocalTime;

TEST(SignInSheetsTest, TheSeventhClaimMovesToTheNextSheetAndASheetAbove100Repeats) {
    struct Case {
        const char* what;
        std::vector<int> sheets;
        int id, progress;
        bool firstWeek;
        int nextId, nextProgress;
        bool nextFirstWeek;
    };
    const Case cases[] = {
        {"a day inside the first week", {0, 1, 101}, 0, 3, true, 0, 4, true},
        {"the first week's seventh day", {0, 1, 101}, 0, 7, true, 1, 1, false},
        {"a later sheet's seventh day", {0, 1, 101}, 1, 7, false, 101, 1, false},
        {"the repeating sheet's seventh day", {0, 1, 101}, 101, 7, false, 101, 1, false},
        {"ids need not follow each other", {0, 5, 9, 200}, 5, 7, false, 9, 1, false},
        {"no later sheet: every cell signed", {0}, 0, 7, true, 0, 8, false},
    };
    for (const Case& c : cases) {
        UISignInModel m;
        m.SignInID = c.id;
        m.SignInProgress = c.progress;
        m.isSignIn.isFirstSignIn = c.firstWeek;
        m.SignInSuccess(c.sheets);
        EXPECT_EQ(m.SignInID, c.nextId) << c.what;
        EXPECT_EQ(m.SignInProgress, c.nextProgress) << c.what;
        EXPECT_EQ(m.isSignIn.isFirstSignIn, c.nextFirstWeek) << c.what;
        EXPECT_FALSE(m.IsSignInToday()) << c.what;
    }
}

class SignInTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        StartLuckyDraw();  // the server, the switches and the daily activities
        StartDays();
        control().Init();
    }
    static UISignInController& control() { return UISignInController::Instance(); }
    static UISignInView* sheet() { return control().view(); }
    static int Dot() { return RedDotController::Instance().GetValue(control()._fullPath); }
    static void Open() {
        Framework::UIManager::Instance().ShowUIForms<UISignInView>();
        StepFrames(2);
    }
    static bool Shown() { return sheet() && sheet()->node()->ActiveInHierarchy(); }
    // The cells that can be tapped now, day 1 as 1.
    static std::vector<int> Clickable() {
        std::vector<int> days;
        for (int k = 0; k < UISignInView::kDays; ++k)
            if (sheet()->signItems[static_cast<std::size_t>(k)].clickBtn->IsClickable()) days.push_back(k + 1);
        return days;
    }
    static std::vector<int> Signed() {
        std::vector<int> days;
        for (int k = 0; k < UISignInView::kDays; ++k)
            if (sheet()->signItems[static_cast<std::size_t>(k)].flag->ActiveSelf()) days.push_back(k + 1);
        return days;
    }
    static Framework::MyButton* TakeButton() {
        auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
        return view ? view->buttons.normalBtn_Green : nullptr;
    }
    // Taps the day's cell and takes the reward pop-up's button once it shows.
    void Claim(int day) {
        Tap(sheet()->signItems[static_cast<std::size_t>(day - 1)].clickBtn);
        ASSERT_TRUE(RunUntil([] { return PopUpShown(); }));
        Tap(TakeButton());
        StepSeconds(1);
    }
};

TEST_F(SignInTest, OneCellADayAndTheEighthDayOpensTheNextSheet) {
    // First run: the badge is on, day 1 alone can be claimed, the first week's title, the amounts
    // of days 2 and 7 hidden.
    EXPECT_EQ(Dot(), 1);
    Open();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Clickable(), std::vector<int>{1});
    EXPECT_TRUE(sheet()->signItems[0].lightImg->ActiveSelf());
    EXPECT_TRUE(sheet()->weekOne->ActiveSelf());
    EXPECT_FALSE(sheet()->weekTwo->ActiveSelf());
    EXPECT_FALSE(sheet()->signItems[1].rewardText->node()->ActiveSelf());
    EXPECT_FALSE(sheet()->signItems[6].rewardText->node()->ActiveSelf());
    EXPECT_EQ(sheet()->signItems[0].rewardText->text, "3000");

    const int diamonds = Diamond();
    // Two taps on day 1: the cell locks on the first, one spend and one grant.
    Tap(sheet()->signItems[0].clickBtn);
    Tap(sheet()->signItems[0].clickBtn);
    StepFrames(2);
    EXPECT_FALSE(Shown());  // the claim closes the window
    ASSERT_TRUE(RunUntil([] { return PopUpShown(); }));
    Tap(TakeButton());
    StepSeconds(1);
    EXPECT_EQ(control().model.SignInProgress, 2);
    EXPECT_EQ(Dot(), 0);

    // The same day: nothing to claim, day 1 signed.
    Open();
    EXPECT_TRUE(Clickable().empty());
    EXPECT_EQ(Signed(), std::vector<int>{1});

    // Days 2 to 7, one claim each; day 2 pays its 20 diamonds.
    for (int d = 1; d < 7; ++d) {
        SCOPED_TRACE(d);
        MoveToDay(d);
        EXPECT_EQ(control().model.IsSignInToday(), true);
        Open();
        ASSERT_EQ(Clickable(), std::vector<int>{d + 1});
        Claim(d + 1);
        if (d == 1) {
            EXPECT_EQ(Diamond(), diamonds + 20);
        }
    }
    EXPECT_EQ(control().model.SignInID, 1);
    EXPECT_EQ(control().model.SignInProgress, 1);

    // The eighth day: sheet 1's day 1, the later weeks' title, day 2's amount shown.
    MoveToDay(7);
    Open();
    EXPECT_EQ(Clickable(), std::vector<int>{1});
    EXPECT_TRUE(Signed().empty());
    EXPECT_FALSE(sheet()->weekOne->ActiveSelf());
    EXPECT_TRUE(sheet()->weekTwo->ActiveSelf());
    EXPECT_TRUE(sheet()->signItems[1].rewardText->node()->ActiveSelf());
    EXPECT_EQ(sheet()->signItems[0].rewardText->text, "5000");
}

TEST_F(SignInTest, ARefusedSpendGrantsNothingAndTheCellCanBeTriedAgain) {
    // Today's use of counter 1 is already gone: the server refuses the claim.
    bool spent = false;
    Framework::EncryptTool::GetTimeRecordRequest(static_cast<int>(TimeRecord::SigIn),
                                                 [&](const std::optional<std::string>&) { spent = true; });
    ASSERT_TRUE(RunUntil([&] { return spent; }));
    Open();
    Tap(sheet()->signItems[0].clickBtn);
    StepSeconds(1);
    ASSERT_TRUE(RunUntil([] { return !control().Claiming(); }));
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(control().model.SignInProgress, 1);
    EXPECT_EQ(Dot(), 1);
    Open();
    EXPECT_EQ(Clickable(), std::vector<int>{1});
}

// Supervisor 102's piece ad under the sheet, with the title picture above it, for a new player
// of the game's own tables: the roster has her and the server's count of today's ads shows the
// button. A video closed early gives nothing and the button back; a watched one gives one piece,
// the server counts the ad, and the ad's begin, its end and the pieces module reach the statistics.
TEST_F(SignInTest, TheSupervisorPieceAdGivesOnePieceForAWatchedVideo) {
    SupervisorController::Instance().Init();
    const auto* left = SupervisorController::Instance().GetSupervisor(UISignInView::kLeftSpvsr);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->Unlocked);
    const auto spvsr = [] { return *SupervisorController::Instance().GetSupervisor(UISignInView::kLeftSpvsr); };
    ASSERT_TRUE(RunUntil([&] { return spvsr().AdsNum == 10; }));  // none used today
    EXPECT_EQ(spvsr().PieceNum, 0);
    EXPECT_EQ(spvsr().PieceMax, 20);
    PreloadVideo();
    Open();
    auto* button = sheet()->LeftBtn;
    ASSERT_TRUE(button->node()->ActiveSelf());
    EXPECT_EQ(sheet()->LeftText->text, "0/20");
    EXPECT_TRUE(sheet()->wordImage->sprite.hasPicture);

    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::CloseEarly;
    Tap(button);
    EXPECT_FALSE(button->IsInteractable());
    StepSeconds(Video().videoSeconds + 0.5);
    EXPECT_EQ(spvsr().PieceNum, 0);
    EXPECT_TRUE(button->IsInteractable());

    PreloadVideo();
    Video().viewer = engine::sdk::RewardedVideo::VideoScript::Viewer::WatchToEnd;
    Tap(button);
    StepSeconds(Video().videoSeconds + 0.5);
    EXPECT_EQ(spvsr().PieceNum, 1);
    EXPECT_EQ(sheet()->LeftText->text, "1/20");
    ASSERT_TRUE(RunUntil([&] { return spvsr().AdsNum == 9; }));
    EXPECT_TRUE(button->node()->ActiveSelf());
    ASSERT_TRUE(WaitForPosts("ads", 1020, 1));
    ASSERT_TRUE(WaitForPosts("ads", 1019, 2));
    EXPECT_EQ(Posted("ads", 1019), 2);
    EXPECT_TRUE(WaitForPosts("module", 8, 1));

    // Closing lets the title picture go.
    Framework::UIManager::Instance().CloseUIForms<UISignInView>();
    StepFrames(2);
    EXPECT_TRUE(sheet()->wordImage->sprite.Empty());
}

TEST_F(SignInTest, ARestartTheSameDayClaimsNothing) {
    Open();
    Claim(1);
    ASSERT_EQ(control().model.SignInProgress, 2);
    const int diamonds = Diamond();

    // The game ends and starts again the same day: the claim was kept with its date.
    Framework::UIManager::Instance().CloseUIForms<UISignInView>();
    StepFrames(1);
    control().SaveData();
    control().model = UISignInModel{};
    control().Init();
    EXPECT_EQ(control().model.SignInProgress, 2);
    EXPECT_EQ(Dot(), 0);
    Open();
    EXPECT_TRUE(Clickable().empty());
    Tap(sheet()->signItems[1].clickBtn);
    StepSeconds(1);
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(Diamond(), diamonds);

    // The debug panel's "签到刷新" makes day 2 claimable today, the progress untouched.
    EXPECT_TRUE(Framework::GM::GMServices::Current().resetSignIn());
    EXPECT_EQ(Clickable(), std::vector<int>{2});
    EXPECT_EQ(control().model.SignInProgress, 2);
    EXPECT_EQ(Dot(), 1);

    // A later start on the next day finds day 2 due.
    control().SaveData();
    MoveToDay(1);
    control().Init();
    EXPECT_EQ(control().model.SignInProgress, 2);
    EXPECT_EQ(Dot(), 1);
}

TEST_F(SignInTest, ASpentDayWhosePopUpWasNeverPressedIsOfferedOnceAfterARestart) {
    const auto rewards = control().model.GetTodayRewardList();
    ASSERT_FALSE(rewards.empty());
    Open();
    Tap(sheet()->signItems[0].clickBtn);
    ASSERT_TRUE(RunUntil([] { return PopUpShown(); }));
    ExpectKeptAcrossRestart(
        rewards,
        [] {
            control().SaveData();
            control().model = UISignInModel{};
            control().Init();
        },
        [](int n) { StepFrames(n); });
    EXPECT_EQ(control().model.SignInProgress, 2);  // the day stays signed
}

}  // namespace
}  // namespace Game::testing
