#include "tests/player/village_ui_fixture.h"

#include "config/config_helper.h"
#include "engine/core/paths.h"
#include "framework/event_center.h"
#include "framework/game_mgr.h"
#include "framework/localization.h"
#include "player/menu_controller.h"
#include "player/player_windows.h"
#include "player/reddot/red_dot_controller.h"
#include "player/top_info_controller.h"
#include "player/ui_services.h"

namespace Game::testing {

using Framework::EventCenter;
using Framework::EventMsgType;

void VillageUiTest::SetUp() {
    HeadlessTest::SetUp();
    TolvaneConfig::ConfigHelper::Reset();
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    Framework::Localization::Clear();
    Framework::Localization localization;
    RegisterPlayerWindows();

    auto& s = UIServices::Current();
    s.GetGold = [this] { return gold; };
    s.GetGdp = [this] { return gdp; };
    s.GetDiamond = [this] { return diamond; };
    s.CheckConsumeDiamond = [this](int price) { return diamond >= price; };
    s.ConsumeDiamond = [this](int price) {
        if (diamond < price) return false;
        diamondsSpent += price;
        SetDiamond(diamond - price);
        return true;
    };
    s.GetPlayerName = [this] { return playerName; };
    s.ChangeName = [this](const std::string& name) { playerName = name; };
    s.GetCurTitleId = [this] { return titleId; };
    s.Toast = [this](std::string_view text) { toasts.emplace_back(text); };

    Framework::GameMgr::Instance();
    RedDotController::Instance().Init();
    MenuController::Instance().Init();
    TopInfoController::Instance().Init();
    ui().Init();
    StepFrames(1);
}

void VillageUiTest::TearDown() {
    HeadlessTest::TearDown();
    TolvaneConfig::ConfigHelper::Reset();
    Framework::Localization::Clear();
}

void VillageUiTest::SetGold(const TokenNum& v) {
    gold = v;
    EventCenter::Broadcast(EventMsgType::GoldChange);
}

void VillageUiTest::SetGdp(const TokenNum& v) {
    gdp = v;
    EventCenter::Broadcast(EventMsgType::GDPChange);
}

void VillageUiTest::SetDiamond(int v) {
    diamond = v;
    EventCenter::Broadcast(EventMsgType::DiamondChange);
}

}  // namespace Game::testing
