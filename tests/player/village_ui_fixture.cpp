/*
 * Builds the interface on the real tables for each test and takes it down again. SetUp clears the
 * process-wide stores, loads the configuration from the content root it has just set, silences
 * recurring server requests, and starts the player's systems before the controllers and the window
 * manager. The setters then write totals straight into the player's record and broadcast the
 * matching event, so that listeners hear of the change. Since the stores outlive a test, TearDown
 * clears them again.
 */
#include "tests/player/village_ui_fixture.h"

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/paths.h"
#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/game_mgr.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "player/menu_controller.h"
#include "player/net/server_port.h"
#include "player/player_systems.h"
#include "player/player_windows.h"
#include "player/reddot/red_dot_controller.h"
#include "player/title_system.h"
#include "player/top_info_controller.h"
#include "tests/player/server_answers.h"

namespace Game::testing {

using Framework::EventCenter;
using Framework::EventMsgType;

void VillageUiTest::SetUp() {
    HeadlessTest::SetUp();
    Framework::DataStore::Reset();
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    Framework::Localization::Clear();
    Framework::Localization localization;
    RegisterPlayerWindows();

    // The clock and the heartbeat stay off the network here.
    AnswerFirst([](const ServerPort::Request& request, ServerPort::Reply&) {
        // Returning true without filling the reply claims the request; one-off requests get false
        // and are not claimed here.
        return request.series != ServerPort::Request::Series::Once;  // never answered
    });
    RegisterPlayerSystems();
    Framework::SystemControl::SystemInit();
    Framework::Message::Subscribe([this](const Framework::RemindMessage& m, Framework::Message::Change c) {
        // Only the Shown change counts, so a later change of the same message adds no second
        // entry.
        if (c == Framework::Message::Change::Shown) toasts.push_back(m.content);
    });

    Framework::GameMgr::Instance();
    RedDotController::Instance().Init();
    MenuController::Instance().Init();
    TopInfoController::Instance().Init();
    ui().Init();
    StepFrames(1);
}

void VillageUiTest::TearDown() {
    HeadlessTest::TearDown();
    Framework::DataStore::Reset();
    TolvaneConfig::ConfigHelper::Reset();
    TolvaneConfig::ConfigTool::Reset();
    Framework::Localization::Clear();
}

PlayerSystem& VillageUiTest::player() { return *Framework::SystemControl::Get<PlayerSystem>(); }

void VillageUiTest::SetGold(const TokenNum& v) {
    player().Player().goldNum = v;
    EventCenter::Broadcast(EventMsgType::GoldChange);
}

void VillageUiTest::SetGdp(const TokenNum& v) {
    player().Player().gdpNum = v;
    EventCenter::Broadcast(EventMsgType::GDPChange);
}

void VillageUiTest::SetDiamond(int v) {
    // Diamonds are kept as property item 1002 rather than in a field of their own like gold and
    // GDP.
    player().Player().PorpertyItemDic[1002] = v;
    EventCenter::Broadcast(EventMsgType::DiamondChange);
}

void VillageUiTest::SetTitle(int titleId) {
    Framework::SystemControl::Get<TitleSystem>()->ModifyTitle(titleId);
    EventCenter::Broadcast(EventMsgType::TitleChange);
}

}  // namespace Game::testing
