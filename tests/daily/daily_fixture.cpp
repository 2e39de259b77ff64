/*
 * Brings up the server, switches and daily activities for a test, then drives them through the
 * same singletons and button clicks the game uses. Setup waits on conditions, not fixed delays,
 * because the replies arrive while frames run. The day helpers share one pair of start times, so
 * StartDays has to come before MoveToDay.
 */
#include "tests/daily/daily_fixture.h"

#include <chrono>

#include "daily/daily_install.h"
#include "engine/core/node.h"
#include "engine/ui/ui_event.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/ads/ads_switch_config.h"
#include "player/ads/ads_system.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"
#include "server/server_time.h"

namespace Game::testing {

void DailyTest::StartLuckyDraw(double forceDraws) {
    StartGameServer({{"SwitchForce", 0}, {"ForceLuckDrawAD", forceDraws}});
    InstallDaily();
    AdsSwitchConfig::GetUFOAD();  // asks for the switch file
    // An ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(RunUntil([] { return Framework::SystemControl::Get<AdsSystem>()->switchData().has_value(); }));
    RedDotController::Instance().Init();  // before the features, as at start-up
    MenuController::Instance().Init();
    draw().Init();
    ASSERT_TRUE(RunUntil([] { return model().NumberOfDrawsAvailable > 0; }));
}

void DailyTest::OpenWheel() {
    Framework::UIManager::Instance().ShowUIForms<UILuckDraw>();
    StepFrames(2);
}

int DailyTest::Tickets() {
    return Framework::SystemControl::Get<PlayerSystem>()->GetItemNumById(draw().TicketItemID());
}

void DailyTest::GiveTickets(int n) {
    Framework::SystemControl::Get<StagePropertySystem>()->AddItem(draw().TicketItemID(), n);
}

void DailyTest::Tap(Framework::MyButton* button) {
    ASSERT_NE(button, nullptr);
    if (!button->node()->ActiveInHierarchy() || !button->IsClickable()) return;
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

// Null when the pop-up is not loaded, has no node of that name, or the node carries no button; Tap
// reports that null as a failure.
Framework::MyButton* DailyTest::PopUpButton(const char* name) {
    auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    if (!view) return nullptr;
    engine::Node* n = view->node()->Find(name);
    return n ? n->GetComponent<Framework::MyButton>() : nullptr;
}

bool DailyTest::PopUpShown() {
    auto* view = Framework::UIManager::Instance().FindLoaded<UIShowRewardsView>();
    return view && view->node()->ActiveInHierarchy();
}

void DailyTest::StartDays() {
    dayZero_ = Framework::LocalClock::SystemNow();
    dayZeroMs_ = GameServer::SystemNowMs();
    MoveToDay(0);
}

// Counts from day zero, not from the last move, so calls don't add up: MoveToDay(2) is 172,800,000
// ms after the start, whatever came before.
void DailyTest::MoveToDay(int d) {
    constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
    const Framework::LocalTime t = dayZero_ + std::chrono::days(d);
    // The lambda holds a fixed time, so the local clock stands still between moves.
    Framework::LocalClock::SetSource([t] { return t; });
    Server().SetNowMs(dayZeroMs_ + d * kDayMs);
}

void DailyTest::TearDown() {
    Framework::LocalClock::SetSource(nullptr);
    ServicesTest::TearDown();
}

}  // namespace Game::testing
