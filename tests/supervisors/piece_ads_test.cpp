// Piece ads against the game server (per device, per supervisor, per server day), the replies the
// game refuses to act on, the countdowns between two ads, the detail controller's lists and the
// wardrobe red dots.
#include <gmock/gmock.h>

#include "engine/net/form.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/time_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/supervisors/supervisor_fixture.h"

namespace Game::testing {
namespace {

UISupervisorModel& Model() { return *SupervisorController::Instance().supervisorModel; }

class PieceAdTest : public SupervisorTest {};

TEST_F(PieceAdTest, EachWatchedAdCountsDownToTheServersLimitUntilTheNextServerDay) {
    EXPECT_EQ(Spvsr(1).AdsNum, 10) << "no ads used yet today";
    for (int watched = 1; watched <= 10; ++watched) {
        SCOPED_TRACE(watched);
        bool confirmed = false;
        Model().PieceAdWatched(1, [&](bool ok) { confirmed = ok; });
        EXPECT_TRUE(confirmed);
        EXPECT_EQ(Spvsr(1).AdsNum, 10 - watched);
        // Every watched ad starts the countdown of its level's interval to the next one.
        EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), watched < 10 ? 900 : 1200);  // the tenth unlocks level 1
        StepSeconds(1);
    }
    EXPECT_EQ(Spvsr(1).Level, 1) << "ten pieces unlocked it";

    // The 11th is the server's to refuse: no count change, the piece stays granted.
    bool confirmed = true;
    Model().PieceAdWatched(1, [&](bool ok) { confirmed = ok; });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(Spvsr(1).AdsNum, 0);
    EXPECT_EQ(Spvsr(1).PieceNum, 1);
    EXPECT_EQ(*Ask("GET", "supervisorNum/1", ""), R"({"code":1,"data":10,"msg":""})");

    // Another supervisor and another device count on their own.
    Model().PieceAdWatched(2);
    EXPECT_EQ(Spvsr(2).AdsNum, 9);
    EXPECT_EQ(*Ask("GET", "supervisorNum", "", "fedcba9876543210fedcba9876543210"), R"({"code":1,"data":{},"msg":""})");

    // What is not a supervisor's id is refused before any count.
    EXPECT_FALSE(Ask("POST", "supervisorNum", "index=1%20OR%201"));
    EXPECT_FALSE(Ask("POST", "supervisorNum", ""));
    EXPECT_FALSE(Ask("GET", "supervisorNum/1;2", ""));

    serverNowMs += kDayMs;
    Model().GetSuperNum();
    EXPECT_EQ(Spvsr(1).AdsNum, 10);
    EXPECT_EQ(Spvsr(2).AdsNum, 10);
    Model().PieceAdWatched(1);
    EXPECT_EQ(Spvsr(1).AdsNum, 9);
}

TEST_F(PieceAdTest, RepliesThatAreNotCountsChangeNothing) {
    auto& s1 = Spvsr(1);
    auto& s2 = Spvsr(2);
    Model().UpdateSuperNums(R"({"code":1,"msg":"","data":{"1":3,"2":12,"999":4}})");
    EXPECT_EQ(s1.AdsNum, 7);
    EXPECT_EQ(s2.AdsNum, -1);
    const int untouched = Spvsr(3).AdsNum;

    for (const char* reply : {"<html>gateway</html>", "", "[1,2]", R"({"code":0,"msg":"x","data":{"1":0}})",
                              R"({"code":"1","data":{"1":0}})", R"({"code":1,"data":{"abc":0,"1x":0,"2":"zero","":1}})",
                              R"({"code":1,"data":{"1":-4,"2":1.5}})", R"({"code":1,"data":7})"}) {
        SCOPED_TRACE(reply);
        Model().UpdateSuperNums(std::string(reply));
        EXPECT_EQ(s1.AdsNum, 7);
        EXPECT_EQ(s2.AdsNum, -1);
    }
    // A reply nested far deeper than any the server sends is refused, not copied level by level.
    Model().UpdateSuperNums(R"({"code":1,"msg":"","data":)" + std::string(100000, '[') + std::string(100000, ']') +
                            "}");
    EXPECT_EQ(s1.AdsNum, 7);
    Model().UpdateSuperNums(std::nullopt);
    EXPECT_EQ(s1.AdsNum, 7);
    EXPECT_EQ(Spvsr(3).AdsNum, untouched);

    Model().UpdateSuperNums(R"({"code":1,"msg":"","data":{}})");
    EXPECT_EQ(s1.AdsNum, 10);
    EXPECT_EQ(s2.AdsNum, 10);

    // A report without an answer leaves the count, and the countdown to the next ad runs all
    // the same: a server out of reach gives no ads back to back.
    serverDown = true;
    Model().PieceAdWatched(3);
    EXPECT_EQ(Spvsr(3).AdsNum, 10);
    EXPECT_EQ(Spvsr(3).PieceNum, 1);
    EXPECT_GT(Model().GetTimerRemainingTimeByID(3), 0);
}

TEST_F(PieceAdTest, ASaveRecordsWholeSecondsAndTheCountdownRunsOn) {
    auto& holder = Framework::SystemControl::Get<TimeSystem>()->GetCountDownTime();
    Model().AddIntoSpvsrTimer(1, 300);
    Model().AddIntoSpvsrTimer(2, 0);  // nothing to count
    StepSeconds(179.3);
    SaveGameForTest();
    EXPECT_EQ(holder.GetTimeLeftByID(1), 120);
    EXPECT_EQ(holder.GetTimeLeftByID(2), -1);
    EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), 121) << "the save does not stop it";
    StepSeconds(0.2);
    EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), 121);

    // The next run takes it up from the saved seconds and lets it end.
    RestartSupervisors();
    EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), 120);
    StepSeconds(60);
    EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), 60);
    StepSeconds(61);
    EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), -1);
}

TEST_F(PieceAdTest, AResumeRearmsFromTheSaveAndTheTimerBeforeItTakesNothingAway) {
    Model().AddIntoSpvsrTimer(1, 100);
    StepSeconds(40.5);
    auto* clock = Framework::SystemControl::Get<TimeSystem>();
    SaveGameForTest();
    clock->MyApplicationPause(false);  // back from the background: the document is read anew
    EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), 59);
    // A new ad's countdown replaces it; the timers before it end without removing it.
    Model().AddIntoSpvsrTimer(1, 200);
    StepSeconds(100);
    EXPECT_EQ(Model().GetTimerRemainingTimeByID(1), 100);
}

TEST_F(PieceAdTest, TheDetailListsAreBuiltOncePerSupervisor) {
    auto& detail = *UISpvsrDetailController::Instance().spvsrModel;
    UISpvsrDetailController::Instance().SetModelId(4);
    UISpvsrDetailController::Instance().SetModelId(4);
    EXPECT_EQ(detail.listBuilds, 1);
    EXPECT_EQ(detail.Levels.size(), 10u);
    EXPECT_FLOAT_EQ(detail.Additions.front(), Model().GetAdditionByIDAndLevel(4, 1));
    UISpvsrDetailController::Instance().SetModelId(5);
    EXPECT_EQ(detail.listBuilds, 2);
}

TEST_F(PieceAdTest, WardrobeDotsCountOwnedSupervisorsOnce) {
    auto& detail = *UISpvsrDetailController::Instance().spvsrModel;
    auto& dots = RedDotController::Instance();
    auto& controller = SupervisorController::Instance();
    Framework::SystemControl::Get<PlayerSystem>()->Player().FragmentNum = 20;  // the swimsuit's price
    controller.AddPieceToSupervisor(2, 10);
    controller.AddPieceToSupervisor(3, 5);  // not owned: never counts
    detail.CheckAllSkinWearAndBuyDot();
    EXPECT_EQ(dots.GetValue(detail.BuySkinDotPath()), 1);
    EXPECT_EQ(dots.GetValue(detail.WearSkinDotPath()), 0);

    // Two skins owned and never worn count once; an owned swimsuit is no longer for sale.
    controller.UnlockSKin(2, 202);
    controller.UnlockSKin(2, 203);
    controller.UnlockSKin(2, 999);  // not its skin: logged, nothing changes
    detail.CheckAllSkinWearAndBuyDot();
    EXPECT_EQ(dots.GetValue(detail.WearSkinDotPath()), 1);
    EXPECT_EQ(dots.GetValue(detail.BuySkinDotPath()), 0);
    EXPECT_FALSE(detail.CheckSpvsrTargetSkinWearState(Spvsr(2), 201)) << "the default skin has no entry";
}

}  // namespace
}  // namespace Game::testing
