// The e-commerce building in the village: founded once under the registry's rule with its event
// for the business hub, raised rank by rank (a larger warehouse, the saucer's event), and brought
// back by the saved village.
#include <gtest/gtest.h>

#include "framework/data_store.h"
#include "framework/event_center.h"
#include "framework/game_mgr.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "tests/commerce/ecom_fixture.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/building_data.h"
#include "village/committee_model.h"
#include "village/ui_back_ground_model.h"

namespace Game::testing {
namespace {

using EComBuildingTest = EComTest;

TEST_F(EComBuildingTest, FoundedOnceUnderTheRuleWithTheEventTheHubListensFor) {
    int built = 0;
    Framework::CallBack<> count([&built] { ++built; });
    Framework::EventCenter::AddListener(Framework::EventMsgType::EcomBuilding, count);
    EXPECT_FALSE(BackGroundController::Instance().CanStartFounding(30001));  // it stands already
    BuildingController::Instance().eComBuildingModel.reset();
    BackGroundController::Instance().NewFunctionBuilding(*BuildingController::Instance().GetBuildingDefine(30001));
    auto* model = BuildingController::Instance().eComBuildingModel.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->level, 1);
    EXPECT_EQ(built, 1);

    // Without it, the slot's rule decides: committee level 2, GDP 1W and 5000 gold.
    BuildingController::Instance().eComBuildingModel.reset();
    SetGold("1Z");
    Framework::SystemControl::Get<PlayerSystem>()->Player().gdpNum = TokenNum("1W");
    EXPECT_FALSE(BackGroundController::Instance().CanStartFounding(30001));
    BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(20002);
    EXPECT_TRUE(BackGroundController::Instance().CanStartFounding(30001));
    Framework::EventCenter::RemoveListener(Framework::EventMsgType::EcomBuilding, count);
}

TEST_F(EComBuildingTest, AnUpgradeRaisesTheWarehouseAndTheSavedVillageBringsItBack) {
    int transitions = 0;
    Framework::CallBack<int> seen([&transitions](int id) { transitions += id == 30002; });
    Framework::EventCenter::AddListener(Framework::EventMsgType::BuildingTransition, seen);
    BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(20003);
    SetGold("30W");
    Framework::SystemControl::Get<PlayerSystem>()->Player().gdpNum = TokenNum("40W");
    ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(30001));
    EXPECT_EQ(BuildingController::Instance().eComBuildingModel->buildid, 30002);
    EXPECT_EQ(BuildingController::Instance().eComBuildingModel->level, 2);
    EXPECT_EQ(GoldAmount(), TokenNum("10W"));
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(Model().GetCurWhTotalCapacity(), 100);
    Framework::EventCenter::RemoveListener(Framework::EventMsgType::BuildingTransition, seen);

    // The upgrade saved the village; a fresh start makes the building of that rank again.
    auto saved = Framework::DataStore::Read<BuildingData>(BuildingData::SaveKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->eComId, 30002);
    BuildingController::Instance().eComBuildingModel.reset();
    UIBackGroundModel reloaded;
    ASSERT_NE(BuildingController::Instance().eComBuildingModel, nullptr);
    EXPECT_EQ(BuildingController::Instance().eComBuildingModel->buildid, 30002);
}

}  // namespace
}  // namespace Game::testing
