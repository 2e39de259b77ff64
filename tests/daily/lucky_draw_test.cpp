// The lucky draw: a spin spends one ticket, stops where the prize drawn at its start sits and
// offers that prize once; the weights decide the draws; the reward pop-up's normal button plays
// the video once the draws reach the server switch; ticket videos spend counter 11 and cool down.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/sdk/rewarded_video.h"
#include "framework/system_control.h"
#include "framework/timer.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_item.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"
#include "tests/daily/daily_fixture.h"
#include "tests/player/kept_grant_check.h"

namespace Game::testing {
namespace {

using engine::sdk::RewardedVideo;
using TolvaneConfig::LuckDrawDefine;
using TolvaneConfig::RewardItem;

class LuckyDrawTest : public DailyTest {
protected:
    UIShowRewardsView* PopUp() { return Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>(); }
};

TEST_F(LuckyDrawTest, TheSpinStopsOnTheDrawnSlotAndItsPrizeIsGrantedOnce) {
    StartLuckyDraw();
    GiveTickets(4);
    OpenWheel();
    ASSERT_NE(wheel(), nullptr);
    ASSERT_EQ(wheel()->SlotCount(), 8);
    // Every slot shows its prize.
    for (int s = 0; s < 8; ++s) {
        auto* cell = wheel()->Slot(s)->GetComponent<UIItem>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Data.ItemID, model().randomRewardItemLst[static_cast<std::size_t>(s)].ItemID) << s;
        EXPECT_FALSE(cell->nameTxt->text.empty()) << s;
    }
    for (std::uint32_t seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        const int before = Tickets();
        Tap(wheel()->startBtn);
        EXPECT_EQ(Tickets(), before - 1);
        ASSERT_EQ(model().luckDrawDoneRewardItemLst.size(), 1u);
        const RewardItem prize = model().luckDrawDoneRewardItemLst[0];
        const int pos = model().luckDrawPos;
        // A second tap while the wheel turns starts nothing and spends nothing.
        Tap(wheel()->startBtn);
        wheel()->ClickLuckDraw();
        EXPECT_EQ(Tickets(), before - 1);
        StepSeconds(12);
        ASSERT_TRUE(PopUpShown());
        EXPECT_EQ(wheel()->selectBG->parent(), wheel()->Slot(pos));
        const RewardItem shown = model().randomRewardItemLst[static_cast<std::size_t>(pos)];
        EXPECT_EQ(shown.ItemID, prize.ItemID);
        EXPECT_EQ(shown.ItemNumber, prize.ItemNumber);
        // The normal claim grants the prize once (diamonds and tickets read directly).
        const int ticketsBefore = Tickets(), diamondsBefore = Diamond();
        auto* normal = PopUp()->buttons.normalBtn_Gray;
        Tap(normal);
        Tap(normal);
        StepSeconds(1);
        if (prize.ItemID == draw().TicketItemID())
            EXPECT_EQ(Tickets(), ticketsBefore + prize.ItemNumber);
        else
            EXPECT_EQ(Tickets(), ticketsBefore);
        if (prize.ItemID == 1002) {
            EXPECT_EQ(Diamond(), diamondsBefore + prize.ItemNumber);
        }
        EXPECT_FALSE(draw().Busy());
        // The wheel is dealt anew and the start button is back.
        EXPECT_TRUE(wheel()->startBtn->IsClickable());
    }
}

TEST_F(LuckyDrawTest, TheStopButtonEndsTheSpinOnTheDrawnSlotOnce) {
    StartLuckyDraw();
    GiveTickets(1);
    OpenWheel();
    Tap(wheel()->startBtn);
    StepSeconds(0.4);
    EXPECT_FALSE(wheel()->endBtn->node()->ActiveSelf());
    StepSeconds(0.3);
    ASSERT_TRUE(wheel()->endBtn->node()->ActiveSelf());
    Tap(wheel()->endBtn);
    EXPECT_FALSE(draw().isStart);
    EXPECT_EQ(wheel()->selectBG->parent(), wheel()->Slot(model().luckDrawPos));
    draw().LuckDrawEnd();  // a further end while the highlight plays changes nothing
    StepSeconds(1);
    ASSERT_TRUE(PopUpShown());
    EXPECT_EQ(model().LuckDrawCount, 1);
}

TEST_F(LuckyDrawTest, WithoutATicketNothingSpins) {
    StartLuckyDraw();
    // The top bar's dot is lit while a ticket is held.
    auto& dots = RedDotController::Instance();
    ASSERT_EQ(model()._fullPath, "Menu/LuckyDraw");
    EXPECT_EQ(dots.GetValue(model()._fullPath), 0);
    GiveTickets(1);
    EXPECT_EQ(dots.GetValue(model()._fullPath), 1);
    Framework::SystemControl::Get<StagePropertySystem>()->ConsumeItem(draw().TicketItemID(), 1);
    EXPECT_EQ(dots.GetValue(model()._fullPath), 0);
    OpenWheel();
    EXPECT_FALSE(wheel()->startBtn->IsClickable());
    wheel()->ClickLuckDraw();
    EXPECT_FALSE(draw().isStart);
    StepFrames(2);
    EXPECT_EQ(toasts, std::vector<std::string>{UILuckDraw::kNoTicketToast});
}

// The draw with chosen numbers, on a wheel of three prizes.
TEST_F(LuckyDrawTest, TheDrawnNumberPicksTheFirstRowWhoseRunningSumReachesIt) {
    StartLuckyDraw();
    auto& m = model();
    m.luckDrawCfgLst = {{1, "a", {{1002, 10}}, 50}, {2, "b", {{1002, 50}}, 30}, {3, "c", {{8001, 1}}, 20}};
    m.randomRewardItemLst = {{8001, 1}, {1002, 50}, {1002, 10}};
    m.GetProbability();
    struct Case {
        int r, row, slot;
    };
    for (const Case c :
         {Case{1, 1, 2}, Case{50, 1, 2}, Case{51, 2, 1}, Case{80, 2, 1}, Case{81, 3, 0}, Case{100, 3, 0}}) {
        m.randomInt = [r = c.r](int, int) { return r; };
        m.GetRandPersonalityType();
        EXPECT_EQ(m.rewardID, c.row) << c.r;
        EXPECT_EQ(m.luckDrawPos, c.slot) << c.r;
        ASSERT_EQ(m.luckDrawDoneRewardItemLst.size(), 1u);
        EXPECT_EQ(m.luckDrawDoneRewardItemLst[0].ItemNumber, m.randomRewardItemLst[c.slot].ItemNumber);
    }
    // Weights that add up to 90 against a 95: the previous prize stands.
    m.luckDrawCfgLst[2].probability = 10;
    m.GetProbability();
    m.randomInt = [](int, int) { return 95; };
    EXPECT_EQ(m.GetRandPersonalityType(), 0);
    EXPECT_EQ(m.rewardID, 3);
    EXPECT_EQ(m.luckDrawPos, 0);
    EXPECT_EQ(m.luckDrawDoneRewardItemLst[0].ItemID, 8001);
    // Two slots of the same prize: the later one.
    m.randomRewardItemLst = {{1002, 10}, {8001, 1}, {1002, 10}};
    m.randomInt = [](int, int) { return 1; };
    m.GetRandPersonalityType();
    EXPECT_EQ(m.luckDrawPos, 2);
}

TEST_F(LuckyDrawTest, TenThousandDrawsFollowTheTableWeights) {
    StartLuckyDraw();
    auto& m = model();
    m.InitLuckDrawData(8);
    engine::Random::Seed(99);
    constexpr int kDraws = 10000;
    std::map<int, int> drawn;
    for (int i = 0; i < kDraws; ++i) {
        m.GetRandPersonalityType();
        ++drawn[m.rewardID];
        // The stop slot shows the drawn row's own prize, even where rows share an item.
        const auto* row = &m.luckDrawCfgLst[static_cast<std::size_t>(m.rewardID - 1)];
        ASSERT_EQ(m.luckDrawDoneRewardItemLst[0].ItemNumber, row->rewardList[0].ItemNumber) << row->name;
    }
    for (const LuckDrawDefine& row : m.luckDrawCfgLst)
        EXPECT_NEAR(100.0 * drawn[row.id] / kDraws, row.probability, 1.5) << row.name;
}

TEST_F(LuckyDrawTest, TheThirdDrawsNormalButtonPlaysTheVideoThenCountingStartsAgain) {
    StartLuckyDraw(3);
    PreloadVideo();
    GiveTickets(4);
    OpenWheel();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        Tap(wheel()->startBtn);
        StepSeconds(12);
        ASSERT_TRUE(PopUpShown());
        Tap(PopUp()->buttons.normalBtn_Gray);
        StepFrames(2);
        EXPECT_EQ(RewardedVideo::IsPlaying(), n == 3);
        EXPECT_EQ(model().LuckDrawCount, n == 3 ? 0 : n % 3);
        if (n == 3) StepSeconds(Video().videoSeconds + 2);
        StepSeconds(2);
        EXPECT_FALSE(PopUpShown());
    }
}

TEST_F(LuckyDrawTest, ATicketVideoSpendsCounterElevenGrantsTicketsAndCoolsDown) {
    StartLuckyDraw();
    PreloadVideo();
    OpenWheel();
    const int left = model().NumberOfDrawsAvailable;
    ASSERT_TRUE(wheel()->playAdsBtn->IsClickable());
    Tap(wheel()->playAdsBtn);
    ASSERT_TRUE(RunUntil([] { return RewardedVideo::IsPlaying(); }));
    EXPECT_EQ(model().NumberOfDrawsAvailable, left - 1);
    StepSeconds(Video().videoSeconds + 0.5);
    EXPECT_EQ(Tickets(), static_cast<int>(draw().adsCfg->Arg2));
    EXPECT_TRUE(PendingGrants::Owed().empty()) << "the watched video's tickets are still owed";
    ASSERT_TRUE(PopUpShown());
    EXPECT_FALSE(draw().isCountDown);
    EXPECT_FALSE(wheel()->playAdsBtn->IsClickable());
    StepSeconds(2.1);
    EXPECT_EQ(wheel()->countDownTxt->text, "04:58");
    // A restart keeps the cooldown running from where it was.
    Framework::Timer::Cancel(draw().luckDrawTimer);
    draw().luckDrawTimer.reset();
    draw().isCountDown = true;
    draw().Init();
    EXPECT_FALSE(draw().isCountDown);
    ASSERT_NE(draw().luckDrawTimer, nullptr);
    EXPECT_NEAR(draw().luckDrawTimer->GetTimeRemaining(), draw().adsCfg->Arg3 - 2.1, 1.5);
    ASSERT_TRUE(RunUntil([] { return model().NumberOfDrawsAvailable > 0; }));
    StepSeconds(draw().adsCfg->Arg3);
    EXPECT_TRUE(draw().isCountDown);
    EXPECT_TRUE(wheel()->playAdsBtn->IsClickable());
    // The server counted the spend: a fresh start reads one video fewer.
    model().NumberOfDrawsAvailable = 0;
    draw().RequestDrawsLeft();
    ASSERT_TRUE(RunUntil([] { return model().NumberOfDrawsAvailable > 0; }));
    EXPECT_EQ(model().NumberOfDrawsAvailable, left - 1);
}

TEST_F(LuckyDrawTest, ATicketVideoCutShortByAQuitKeepsItsTicketsAndOneClosedEarlyKeepsNothing) {
    StartLuckyDraw();
    PreloadVideo();
    OpenWheel();
    const int tickets = Tickets();
    // Closed early: counter 11 is spent and nothing is owed for it.
    Video().viewer = RewardedVideo::VideoScript::Viewer::CloseEarly;
    Tap(wheel()->playAdsBtn);
    ASSERT_TRUE(RunUntil([] { return RewardedVideo::IsPlaying(); }));
    StepSeconds(Video().closeAfterSeconds + 0.5);
    EXPECT_EQ(Tickets(), tickets);
    EXPECT_TRUE(PendingGrants::Owed().empty());

    // The game quits while the next video plays: its tickets are offered at the next start, once.
    ASSERT_TRUE(wheel()->playAdsBtn->IsClickable());
    Video().viewer = RewardedVideo::VideoScript::Viewer::Manual;
    Tap(wheel()->playAdsBtn);
    ASSERT_TRUE(RunUntil([] { return RewardedVideo::IsPlaying(); }));
    EXPECT_EQ(Tickets(), tickets);
    ExpectKeptAcrossRestart(
        {{draw().TicketItemID(), static_cast<int>(draw().adsCfg->Arg2)}},
        [] {
            RewardedVideo::Reset();
            Framework::UIManager::Instance().CloseUIForms<UILuckDraw>();
        },
        [](int n) { StepFrames(n); });
    EXPECT_EQ(Tickets(), tickets + static_cast<int>(draw().adsCfg->Arg2));
}

TEST_F(LuckyDrawTest, ASpunPrizeIsKeptWithItsTicketAcrossAQuitMidSpinOrBeforeItsPopUp) {
    StartLuckyDraw();
    GiveTickets(2);
    OpenWheel();
    // Quit while the wheel turns: the ticket is spent, the prize drawn; both are kept.
    Tap(wheel()->startBtn);
    const auto prize = model().luckDrawDoneRewardItemLst;
    ASSERT_EQ(prize.size(), 1u);
    ExpectKeptAcrossRestart(
        prize, [] { Framework::UIManager::Instance().CloseUIForms<UILuckDraw>(); }, [](int n) { StepFrames(n); });
    EXPECT_EQ(Tickets(), 1 + (prize[0].ItemID == draw().TicketItemID() ? prize[0].ItemNumber : 0));
}

}  // namespace
}  // namespace Game::testing
