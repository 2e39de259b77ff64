/*
 * Starts the player's systems and the village for each test, and gives tests direct access to the
 * wallet and the saved document. Wiring comes before the village start, both in SetUp and after a
 * restart, so hooks and listeners are in place when the controllers initialise. The wallet helpers
 * act on the live player, while SavedVillage reads the data store, so it shows a change only once
 * something has saved it.
 */
#include "tests/village/village_fixture.h"

#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/game_mgr.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/village_hooks.h"
#include "village/village_startup.h"

namespace Game::testing {

void VillageTest::SetUp() {
    PlayerTest::SetUp();
    Wire();
    StartSystems();
    StartVillage();
}

void VillageTest::TearDown() { PlayerTest::TearDown(); }

void VillageTest::Wire() {
    InstallVillage();  // the village's own wiring, as the game does it
    Framework::Localization::Clear();
    Framework::Localization().LoadChinseTxt();
    // Only the Shown change is recorded, so one toast is not counted again for its later changes.
    toastListener_ =
        Framework::Message::Subscribe([this](const Framework::RemindMessage& m, Framework::Message::Change c) {
            if (c == Framework::Message::Change::Shown) toasts.push_back(m.content);
        });
    Framework::UIHooks::Get().playShortSound = [this](const std::string& name) { sounds.emplace_back(name); };
}

void VillageTest::StartVillage() {
    BackGroundController::Instance().BackgroundInit();
    BuildingController::Instance().Init();
}

void VillageTest::RestartVillage() {
    Restart();
    Wire();
    StartVillage();
}

// Replaces the balance instead of adding to it; "1W" sets 10000.
void VillageTest::SetGold(std::string_view amount) {
    Framework::SystemControl::Get<PlayerSystem>()->Player().goldNum = TokenNum(amount);
}

void VillageTest::SetGdp(std::string_view amount) {
    Framework::SystemControl::Get<PlayerSystem>()->Player().gdpNum = TokenNum(amount);
}

TokenNum VillageTest::Gold() { return Framework::SystemControl::Get<PlayerSystem>()->GetGold(); }
TokenNum VillageTest::Gdp() { return Framework::SystemControl::Get<PlayerSystem>()->GetGdp(); }

std::optional<BuildingData> VillageTest::SavedVillage() {
    auto text = Framework::DataStore::Impl().Read(BuildingData::SaveKey);
    if (!text) return std::nullopt;
    return engine::json::Read<BuildingData>(*text);
}

// Takes the level 1 cost before building, so a test sets enough gold first: from 10000, founding
// 11001 at 100 leaves 9900.
void VillageTest::Found(int buildingId) {
    auto& registry = BuildingController::Instance();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    wallet->ConsumeGold(TokenNum(registry.GetBuildCost(buildingId, 1)));
    BackGroundController::Instance().NewBuildpb(buildingId, 1);
}

void VillageTest::SaveGameForTest() { Framework::GameMgr::Instance()->SaveDatas(); }

}  // namespace Game::testing
