/*
 * Runs the charm city's client against the in-process game server, with the season clock set by
 * the test. StartCharmCity must come first: it starts the server, sets the clock, installs the
 * windows and attaches the recorders before the controllers start. PressTab then goes through the
 * entry chain, and Other sends requests as a second player, straight to the server's handlers.
 */
#include "tests/competitions/charm_city_client_fixture.h"

#include "competitions/charm_city/charm_city_hooks.h"
#include "competitions/charm_city/charm_city_install.h"
#include "competitions/charm_city/ui_charm_city.h"
#include "competitions/charm_city/ui_charm_city_integral_rank.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/ui/ui_event.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/player_windows.h"
#include "player/progress_ports.h"
#include "player/reddot/red_dot_controller.h"
#include "player/ui_menu.h"
#include "server/protocol/request_auth.h"
#include "server/server_settings.h"
#include "tests/support/charms.h"

namespace Game::testing {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

void CharmCityClientTest::StartCharmCity(double hoursIn) {
    StartGameServer();
    SetServerHours(hoursIn);
    RegisterPlayerWindows();
    InstallCharmCity();
    test_support::StartCharms();
    ProgressPorts::Current().ReportTask = [this](int type) { tasks.push_back(type); };
    // The live stream is part of the game; its seller fights for the player.
    Framework::Features::MarkBuilt(Framework::Owner::LiveStream);
    CharmCityHooks::Current().LiveSupervisorId = [] { return 3; };
    // Attached before the controllers are initialised, so events from their start are recorded
    // too.
    for (auto kind : {EventMsgType::IntegralChange, EventMsgType::RankChange, EventMsgType::ChallengeNumChange})
        EventCenter::AddListener(
            kind, CallBack<int>([this, kind](int v) { events.emplace_back(static_cast<int>(kind), v); }));
    RedDotController::Instance().Init();
    MenuController::Instance().Init();
    SetGdp(TokenNum(1000000));
    CharmCityController::Instance().Init();
    CharmCityRankController::Instance().Init();
    CharmCityIntegralRankController::Instance().Init();
}

std::int64_t CharmCityClientTest::SeasonStartMs(int n) const {
    const GameServer::CharmCitySettings rules;
    // Season 1 starts at the anchor itself, season 2 one season length later.
    return rules.anchorMs + (n - 1) * rules.seasonDays * 24 * kHourMs;
}

void CharmCityClientTest::SetServerHours(double hours) {
    Server().SetNowMs(SeasonStartMs(2) + static_cast<std::int64_t>(hours * kHourMs));
}

void CharmCityClientTest::SetGdp(const TokenNum& gdp) {
    // The number is written directly, so the broadcast is what tells listeners about it.
    Framework::SystemControl::Get<PlayerSystem>()->Player().gdpNum = gdp;
    EventCenter::Broadcast(EventMsgType::GDPChange);
}

bool CharmCityClientTest::LoadingShown() {
    for (auto& name : Framework::UIManager::Instance().StackedPopUps())
        if (name == "UILoadingView") return true;
    return false;
}

void CharmCityClientTest::PressTab() {
    Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
    StepFrames(2);
    ASSERT_TRUE(LoadingShown());
    // The recorder may already hold events, so the wait below counts from here: three from the
    // entry chain and three from the window's own request make six.
    const std::size_t before = events.size();
    CharmCityController::Instance().RewardsRequest();
    ASSERT_TRUE(RunUntil([] { return !LoadingShown(); }));
    // The window, once open, asks for its own data again: its three events come as well.
    if (Shown<UICharmCity>()) {
        ASSERT_TRUE(RunUntil([&] { return events.size() >= before + 6; }));
    }
    StepFrames(2);
}

void CharmCityClientTest::Tap(Framework::MyButton* button) {
    ASSERT_NE(button, nullptr);
    // An unclickable button is passed over without a failure, so a test has to check the tap's
    // effect.
    if (!button->node()->ActiveInHierarchy() || !button->IsClickable()) return;
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

nlohmann::json CharmCityClientTest::Other(const std::string& method, const std::string& target,
                                          const engine::net::FormFields& form) {
    GameServer::Request r;
    r.method = method;
    r.target = target;
    r.body = form.empty() ? "" : engine::net::EncodeForm(form);
    // The signature covers the body, so the body must be final by now. A GET is sent with hasSign
    // false.
    auto auth = GameServer::MakeRequestAuth(GameServer::testing::GameCipher(), "a1b2c3d4e5f60718293a4b5c6d7e8f90",
                                            r.body, method != "GET");
    r.token = auth.token;
    r.sign = auth.sign;
    r.hasSign = method != "GET";
    r.contentType = "application/x-www-form-urlencoded";
    // The handler answers within the call, so no frames need stepping; a body that is not JSON
    // makes parse throw.
    return nlohmann::json::parse(Server().Service().Handle(r).body);
}

}  // namespace Game::testing
