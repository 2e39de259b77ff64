// The timed gift packs: the day's plan as a table of local times and last claims (a claim of an
// earlier day never hides today's pack), and a pack claimed end to end through its video.
#include "daily/gift_packs/gift_packs.h"

#include <gtest/gtest.h>

#include "daily/gift_packs/gift_schedule.h"
#include "engine/core/node.h"
#include "engine/sdk/rewarded_video.h"
#include "framework/local_clock.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/rewards/ui_item.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/time_system.h"
#include "tests/daily/daily_fixture.h"
#include "tests/support/on_screen.h"

namespace Game::testing {
namespace {

using engine::sdk::RewardedVideo;
using Framework::LocalClock;
using Framework::LocalTime;

LocalTime At(int day, int h, int mi = 0, int s = 0) { return LocalClock::Make(2026, 3, day, h, mi, s); }

TEST(GiftPlanTest, TheWindowOfTheMomentAndTheLastClaimDecideTheButtonAndItsTimer) {
    const std::vector<GiftWindow> windows = {
        {1, 8 * 3600, 10 * 3600}, {2, 12 * 3600, 14 * 3600}, {3, 18 * 3600, 20 * 3600}};
    struct Case {
        const char* what;
        LocalTime now;
        std::optional<LocalTime> last;
        GiftPlan plan;
    };
    const Case cases[] = {
        {"before the morning", At(10, 7), {}, {1, false, 3600, true}},
        {"inside the morning, nothing claimed", At(10, 9), {}, {1, true, 3600, false}},
        {"between midday and evening", At(10, 15), {}, {3, false, 10800, true}},
        {"between morning and midday", At(10, 11), {}, {2, false, 3600, true}},
        {"after the evening", At(10, 21), {}, {}},
        {"exactly on a start", At(10, 8, 0, 0), {}, {}},
        {"exactly on an end", At(10, 10, 0, 0), {}, {}},
        {"midday claimed at 12:30 today", At(10, 12, 40), At(10, 12, 30), {}},
        {"midday claimed yesterday at 12:30, now 12:10", At(11, 12, 10), At(10, 12, 30), {2, true, 6600, false}},
        {"the morning claimed, now midday", At(10, 13), At(10, 9), {2, true, 3600, false}},
        {"claimed late last night", At(11, 9), At(10, 23, 30), {1, true, 3600, false}},
    };
    for (const Case& c : cases) {
        const GiftPlan p = PlanGiftPacks(windows, c.now, c.last);
        EXPECT_EQ(p.id, c.plan.id) << c.what;
        EXPECT_EQ(p.openNow, c.plan.openNow) << c.what;
        EXPECT_NEAR(p.timerSeconds, c.plan.timerSeconds, 1e-6) << c.what;
        if (c.plan.timerSeconds > 0) {
            EXPECT_EQ(p.timerOpens, c.plan.timerOpens) << c.what;
        }
    }
}

class GiftPacksTest : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        StartLuckyDraw();  // the server, the switches and the daily activities
    }
    static void Now(LocalTime t) {
        LocalClock::SetSource([t] { return t; });
    }
    static bool Shown(std::string_view window) {
        auto* w = Framework::UIManager::Instance().FindLoaded(std::string(window));
        return w && w->node()->ActiveInHierarchy();
    }
    static UIGiftPacks* Packs() { return Framework::UIManager::Instance().FindLoaded<UIGiftPacks>(); }
    static UIGift* Button() { return Framework::UIManager::Instance().FindLoaded<UIGift>(); }
};

// The floating button stands on the screen like every window: it is drawn, and a finger on it
// opens the packs.
TEST_F(GiftPacksTest, TheFloatingButtonIsOnScreenAndATouchOnItOpensThePacks) {
    Now(At(10, 11, 30));
    UIGiftController::Instance().Init();
    StepSeconds(1);
    ASSERT_NE(Button(), nullptr);
    engine::Node* button = Button()->btnGiftPacks->node();
    EXPECT_TRUE(test_support::DrawnOnScreen(button));
    ASSERT_TRUE(test_support::TapOnScreen(button));
    StepFrames(2);
    EXPECT_TRUE(Shown(UIGiftPacks::kUIName));
}

// The table's midday pack runs from 11:00 to 13:00: 30 diamonds, 30 minutes of gold, a ticket.
TEST_F(GiftPacksTest, AWatchedVideoGrantsThePackOnceAndItsWindowStaysClaimed) {
    PreloadVideo();
    Now(At(10, 11, 30));
    UIGiftController::Instance().Init();
    StepFrames(2);
    ASSERT_TRUE(Shown(UIGift::kUIName));
    Tap(Button()->btnGiftPacks);
    StepFrames(2);
    ASSERT_TRUE(Shown(UIGiftPacks::kUIName));
    EXPECT_EQ(Packs()->timeTxt->text, "11:00-13:00");
    EXPECT_EQ(Packs()->timerTxt->text, "剩余时间 01:30:00");
    EXPECT_EQ(Packs()->giftItem1->numberTxt->text, "30");
    EXPECT_TRUE(Packs()->giftItem3->node()->ActiveSelf());

    const int diamonds = Diamond(), tickets = Tickets();
    Tap(Packs()->adsReceiveBtn);
    Tap(Packs()->adsReceiveBtn);  // paused: one video only
    StepSeconds(Video().videoSeconds + 0.5);
    EXPECT_EQ(Diamond(), diamonds + 30);
    EXPECT_EQ(Tickets(), tickets + 1);
    EXPECT_FALSE(Shown(UIGiftPacks::kUIName));
    EXPECT_FALSE(Shown(UIGift::kUIName));
    ASSERT_TRUE(PopUpShown());
    // The pop-up only shows what was granted.
    Tap(Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>()->closeButton);
    StepSeconds(1);
    EXPECT_EQ(Diamond(), diamonds + 30);
    ASSERT_TRUE(GiftPacksController::Instance().getGiftPacks.has_value());
    // The clock keeps the claim when it saves, also after a day change cleared its record.
    auto& kept = Framework::SystemControl::Get<TimeSystem>()->GetGiftTime();
    UIGiftController::Instance().DayRefresh();
    kept.SaveRefreshTime();
    EXPECT_EQ(kept.GetGiftPacksTime, At(10, 11, 30));

    // Planned again later in the same window: claimed, no button and no timer.
    Now(At(10, 12, 30));
    UIGiftController::Instance().CalcTimeInterval();
    StepFrames(2);
    EXPECT_FALSE(Shown(UIGift::kUIName));
    EXPECT_EQ(UIGiftController::Instance().timer, nullptr);
    // The next day the same window offers the pack again.
    Now(At(11, 11, 10));
    UIGiftController::Instance().CalcTimeInterval();
    StepFrames(2);
    EXPECT_TRUE(Shown(UIGift::kUIName));
}

// The evening tea pack shows its own hours and counts down to their end; no other pack's hours
// stand under its rewards.
TEST_F(GiftPacksTest, TheTimerLineCountsDownTheOfferedPacksOwnWindow) {
    Now(At(10, 17, 10));
    UIGiftController::Instance().Init();
    StepFrames(2);
    ASSERT_TRUE(Shown(UIGift::kUIName));
    Tap(Button()->btnGiftPacks);
    StepFrames(2);
    ASSERT_TRUE(Shown(UIGiftPacks::kUIName));
    EXPECT_EQ(Packs()->timeTxt->text, "17:00-19:00");
    EXPECT_EQ(Packs()->timerTxt->text, "剩余时间 01:50:00");
    Now(At(10, 18, 59, 58));
    StepFrames(1);
    EXPECT_EQ(Packs()->timerTxt->text, "剩余时间 00:00:02");
}

TEST_F(GiftPacksTest, AVideoNotWatchedGrantsNothingAndTheButtonComesBack) {
    PreloadVideo();
    Video().viewer = RewardedVideo::VideoScript::Viewer::CloseEarly;
    Now(At(10, 11, 30));
    UIGiftController::Instance().Init();
    StepFrames(2);
    Tap(Button()->btnGiftPacks);
    StepFrames(2);
    const int diamonds = Diamond();
    Tap(Packs()->adsReceiveBtn);
    StepSeconds(Video().videoSeconds + 0.5);
    EXPECT_EQ(Diamond(), diamonds);
    EXPECT_TRUE(Shown(UIGiftPacks::kUIName));
    EXPECT_TRUE(Packs()->adsReceiveBtn->IsClickable());
    EXPECT_FALSE(GiftPacksController::Instance().getGiftPacks.has_value());
}

TEST_F(GiftPacksTest, ATimerOpensTheButtonAtTheWindowsStart) {
    Now(At(10, 10, 59, 0));
    UIGiftController::Instance().Init();
    StepSeconds(59);
    EXPECT_FALSE(Shown(UIGift::kUIName));
    StepSeconds(1.5);
    EXPECT_TRUE(Shown(UIGift::kUIName));
    EXPECT_EQ(UIGiftController::Instance().id, 1);
}

}  // namespace
}  // namespace Game::testing
