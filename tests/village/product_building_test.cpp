// Product buildings: gold and GDP along the level rows, stars and the stage transformation,
// storage that stops when its time runs out and starts again on collection, and output that
// follows the base income.
#include <gtest/gtest.h>

#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/stage_property_system.h"
#include "tests/village/village_fixture.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/product_building_model.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

using ProductBuildingTest = VillageTest;

TEST_F(ProductBuildingTest, GoldAndGdpFollowTheLevelRows) {
    // Level rows of the wheat field: level, cost, gold a second, GDP gained.
    struct Row {
        int level;
        int cost, output, gdp;
    };
    const Row rows[] = {{1, 100, 2, 10}, {2, 132, 2, 13}, {3, 174, 3, 17},
                        {4, 230, 3, 23}, {5, 304, 4, 30}, {6, 401, 4, 40}};
    SetGold("1W");
    SetGdp("0");
    Found(11001);
    int spent = 0, gdp = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        if (row.level > 1) {
            ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(11001));
        }
        spent += row.cost;
        gdp += row.gdp;
        auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
        EXPECT_EQ(model->level, row.level);
        EXPECT_EQ(Gold(), TokenNum(10000 - spent));
        EXPECT_EQ(Gdp(), TokenNum(gdp));
        EXPECT_EQ(model->CurrentGoldOutPut(), TokenNum(row.output));
        EXPECT_EQ(model->gdpAddition, row.level > 1 ? std::to_string(row.gdp) : "");
    }
}

TEST_F(ProductBuildingTest, TheUpgradeThatCompletesTheStarsTransformsTheBuilding) {
    SetGold("1Y");
    Found(11001);
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    std::vector<int> transitions;
    Framework::EventCenter::AddListener(Framework::EventMsgType::BuildingTransition,
                                        Framework::CallBack<int>([&](int id) { transitions.push_back(id); }));
    for (int level = 2; level <= 9; ++level) {
        ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(11001));
        EXPECT_EQ(model->curUpgradeProgress, level);
    }
    EXPECT_TRUE(model->WhetherToSwitchPictures());
    EXPECT_FLOAT_EQ(model->GetCurStarPrgress(), 0.9f);
    EXPECT_TRUE(transitions.empty());

    ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(11001));  // the tenth star
    EXPECT_EQ(model->buildid, 11002);
    EXPECT_EQ(model->level, 10);  // levels count on across stages
    EXPECT_EQ(model->curUpgradeProgress, 0);
    EXPECT_EQ(model->needStars(), 15);
    EXPECT_EQ(transitions, std::vector<int>{11002});
    EXPECT_TRUE(BuildingController::TransferState);
    EXPECT_FALSE(BuildingController::Instance().isHaveUpgrade);  // no map open: nothing to wait for
    // The transformation saved at once, with the new stage and no stars yet.
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dicOwnPB.at(11000).buildingBuildid, 11002);
    EXPECT_EQ(saved->dicOwnPB.at(11000).buildinglevel, 10);
    EXPECT_EQ(saved->dicOwnPB.at(11000).curUpgradeProgress, 0);
    // The same building id keeps answering in the next stage (whose levels need the second rank).
    BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(20002);
    ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(11002));
    EXPECT_EQ(model->curUpgradeProgress, 1);
}

TEST_F(ProductBuildingTest, OutputStopsWhenTheStorageTimeRunsOutAndResumesAfterCollection) {
    SetGold("0");
    // A building restored with five seconds of storage left.
    BuildingController::Instance().AddProductBuildingModel(
        std::make_unique<ProductBuildingModel>(11001, 1, 1, TokenNum("0"), -1, 5));
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    StepSeconds(10);
    const TokenNum full = model->goldStorage;
    EXPECT_TRUE(full >= TokenNum(8));  // about five seconds of 2 gold
    EXPECT_TRUE(full <= TokenNum(12));
    EXPECT_EQ(model->goldStorageTime, 0);
    StepSeconds(30);
    EXPECT_EQ(model->goldStorage, full);  // nothing more until collected

    auto text = model->ReceivingGold();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, full.TokenCountText());
    EXPECT_EQ(Gold(), full);
    EXPECT_EQ(model->goldStorage, TokenNum("0"));
    EXPECT_EQ(model->goldStorageTime, 10800);
    EXPECT_FALSE(model->ReceivingGold());  // an empty store pays nothing
    StepSeconds(5);
    EXPECT_TRUE(model->goldStorage > TokenNum(0));
}

TEST_F(ProductBuildingTest, OfflineTimeAddsNoOutputAndTheCountdownResumes) {
    SetGold("100");
    Found(11001);
    StepSeconds(20);
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    const ProductBuildingSave before = model->ToSave();
    RestartVillage();  // the process ends and comes back: no game time passes meanwhile
    model = BuildingController::Instance().GetPbModelByTypeId(11000);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->goldStorage, before.goldStorage);
    EXPECT_EQ(model->goldStorageTime, before.goldStorageTime);
    StepSeconds(3);
    EXPECT_TRUE(model->goldStorage > before.goldStorage);
    EXPECT_LT(model->goldStorageTime, before.goldStorageTime);
}

TEST_F(ProductBuildingTest, OutputFollowsTheBaseIncome) {
    SetGold("100");
    Found(11001);
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    Framework::SystemControl::Get<StagePropertySystem>()->AddBaseIncomeRatio(50);  // +0.5
    EXPECT_EQ(model->CurrentGoldOutPut(), TokenNum(3));
}

TEST_F(ProductBuildingTest, ASupervisorsBonusIsAddedToTheBaseIncomeFromTheNextTick) {
    VillageHooks::Current().ProductAddition = [](int id) { return id == 3 ? 0.5f : 0.0f; };
    SetGold("100");
    Found(11001);
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    StepSeconds(2.5);
    const TokenNum stored = model->goldStorage;
    model->SetSupervisor(3);
    EXPECT_EQ(model->goldStorage, stored);  // what is made stays as it was
    EXPECT_EQ(model->CurrentGoldOutPut(), TokenNum(3));
    model->RemoveSupervisor();
    EXPECT_EQ(model->CurrentGoldOutPut(), TokenNum(2));
}

TEST_F(ProductBuildingTest, ASavedProgressThatDisagreesWithItsLevelIsRepairedOnSave) {
    BuildingController::Instance().AddProductBuildingModel(
        std::make_unique<ProductBuildingModel>(11002, 12, 7, TokenNum("0"), -1, 100));
    SaveGameForTest();
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dicOwnPB.at(11000).curUpgradeProgress, 2);  // level 12 minus the 10 stars of stage one
    BuildingController::Instance().AddProductBuildingModel(
        std::make_unique<ProductBuildingModel>(12002, 3, 1, TokenNum("0"), -1, 100));
    SaveGameForTest();
    EXPECT_EQ(SavedVillage()->dicOwnPB.at(12000).curUpgradeProgress, 0);  // never below 0
}

}  // namespace
}  // namespace Game::testing
