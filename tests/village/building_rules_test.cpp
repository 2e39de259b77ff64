// The founding and upgrade rule of every building kind: the order of its checks and the notice of
// each refusal, the level caps, the committee's gate on founded product buildings, and what the
// product buildings earn together.
#include <gtest/gtest.h>

#include "framework/data_store.h"
#include "framework/event_center.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "tests/village/village_fixture.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/product_building_model.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

using BuildingRulesTest = VillageTest;

void SetCommitteeRank(int rankId) {
    BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(rankId);
}

TEST_F(BuildingRulesTest, AFreshVillageHasOnlyTheCommitteeAtItsFirstRank) {
    ASSERT_TRUE(BuildingController::Instance().committeeModel);
    EXPECT_EQ(BuildingController::Instance().committeeModel->buildid, 20001);
    EXPECT_EQ(BuildingController::Instance().committeeModel->level, 1);
    EXPECT_TRUE(BuildingController::Instance().DicPbModels().empty());
    EXPECT_EQ(BuildingController::Instance().eComBuildingModel, nullptr);
    EXPECT_EQ(BuildingController::Instance().merchantBuildingModel, nullptr);
    // Every product type is capped at the row count of the first row's type.
    EXPECT_EQ(BuildingController::Instance().pbLvMax, 25);
    EXPECT_EQ(BuildingController::Instance().committeeLvMax, 8);
    EXPECT_EQ(BuildingController::Instance().GetPbCount(), 7);
    EXPECT_EQ(BuildingController::Instance().GetCurPBGold(3600), TokenNum("0"));
}

// Only the first failing condition speaks, in the order: highest level, gate, GDP, gold.
TEST_F(BuildingRulesTest, TheRuleTellsTheFirstFailingCondition) {
    struct Case {
        const char* what;
        int rank, buildId, level;
        const char *gold, *gdp;
        int productBuildings;
        bool allowed;
        std::string notice;
    };
    const Case cases[] = {
        {"no building", 20001, 0, 0, "1Z", "1Z", 0, false, ""},
        {"last stage of a chain", 20008, 11003, 25, "1Z", "1Z", 0, false, "现代农庄已经达到最高等级"},
        {"level cap", 20008, 11002, 25, "1Z", "1Z", 0, false, "稻谷农场已经达到最高等级"},
        {"founding, gold short", 20001, 11001, 0, "99", "0", 0, false, "金币不足"},
        {"founding, gold exact", 20001, 11001, 0, "100", "0", 0, true, ""},
        {"committee gate before gold", 20002, 15001, 0, "1Z", "1Z", 0, false, "村委会需要达到乡"},
        {"GDP before gold", 20003, 15001, 0, "0", "19999", 0, false, "GDP不足，升级更多建筑提升GDP吧"},
        {"product upgrade allowed", 20002, 12001, 3, "1W", "1W", 0, true, ""},
        {"committee: product buildings gate", 20001, 20002, 1, "1Z", "1Z", 0, false,
         "建造更多的生产建筑才能升级村委会"},
        {"committee: enough buildings, GDP short", 20001, 20002, 1, "1Z", "0", 4, false,
         "GDP不足，升级更多建筑提升GDP吧"},
        {"committee: allowed", 20001, 20002, 1, "1200", "2500", 4, true, ""},
        {"committee past its last rank", 20008, 0, 8, "1Z", "1Z", 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetCommitteeRank(c.rank);
        SetGold(c.gold);
        SetGdp(c.gdp);
        for (int id : {11001, 12001, 13001, 14001})
            if (BuildingController::Instance().GetCurUnlockPbNum() < c.productBuildings &&
                !BuildingController::Instance().GetPbModelById(id))
                Found(id);
        SetGold(c.gold);
        SetGdp(c.gdp);
        toasts.clear();
        EXPECT_EQ(BuildingController::Instance().NewOrUpgradeBuild(c.buildId, c.level, true), c.allowed);
        EXPECT_EQ(BuildingController::Instance().LastRefusal(), c.notice);
        // The notice is shown exactly when there is one; nothing is spent by asking.
        EXPECT_EQ(toasts, c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
        EXPECT_EQ(Gold(), TokenNum(std::string_view(c.gold)));
    }
}

TEST_F(BuildingRulesTest, TheCommitteeRisesOnlyWithEnoughProductBuildingsAndSavesAtOnce) {
    SetGold("1Z");
    SetGdp("4W");
    auto& committee = *BuildingController::Instance().committeeModel;
    EXPECT_FALSE(committee.GoldIsViewUpgradeBtn(false));
    EXPECT_FALSE(BuildingController::Instance().BuildUpgrade(20001));
    EXPECT_EQ(toasts.back(), "建造更多的生产建筑才能升级村委会");
    EXPECT_EQ(committee.buildid, 20001);

    for (int id : {11001, 12001, 13001}) Found(id);
    EXPECT_FALSE(BuildingController::Instance().BuildUpgrade(20001)) << "the second rank needs four product buildings";
    Found(14001);
    const TokenNum before = Gold();
    const TokenNum gdpBefore = Gdp();
    std::vector<int> transitions;
    Framework::EventCenter::AddListener(Framework::EventMsgType::BuildingTransition,
                                        Framework::CallBack<int>([&](int id) { transitions.push_back(id); }));
    ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(20001));
    EXPECT_EQ(committee.buildid, 20002);
    EXPECT_EQ(committee.level, 2);
    EXPECT_EQ(Gold(), before - TokenNum("1200"));
    EXPECT_EQ(Gdp(), gdpBefore);  // a rise adds no GDP
    EXPECT_EQ(transitions, std::vector<int>{20002});
    // Saved at once: the document holds the new rank without any pause.
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cmtId, 20002);
    RestartVillage();
    EXPECT_EQ(BuildingController::Instance().committeeModel->buildid, 20002);
}

TEST_F(BuildingRulesTest, UpgradeRequestsCountCharmProgressEvenWhenRefused) {
    int progress = 0;
    VillageHooks::Current().SetRuneData = [&](int rune, int value) {
        EXPECT_EQ(rune, 5);
        progress += value;
    };
    SetGold("0");
    EXPECT_FALSE(BuildingController::Instance().BuildUpgrade(20001));
    SetGold("1000");
    Found(11001);
    EXPECT_TRUE(BuildingController::Instance().BuildUpgrade(11001));
    EXPECT_EQ(progress, 2);
}

TEST_F(BuildingRulesTest, TheProductBuildingsEarnTogetherWithoutTheirStorageLimit) {
    SetGold("1W");
    SetCommitteeRank(20002);
    SetGdp("1000");
    Found(11001);  // 2 gold a second
    Found(12001);  // 5 gold a second
    EXPECT_EQ(BuildingController::Instance().GetCurPBGold(0), TokenNum("0"));
    // A day is far beyond the three hours of storage: offline revenue pays it all.
    EXPECT_EQ(BuildingController::Instance().GetCurPBGold(86400).TokenCountText(),
              TokenNum(7 * 86400).TokenCountText());
    EXPECT_EQ(BuildingController::Instance().GetCurPBGold(1), TokenNum(7));
    EXPECT_EQ(BuildingController::Instance().GetPbModelCreateGoldDes(11001), "产量0/秒 提升2/秒");
}

TEST_F(BuildingRulesTest, LookupsOfPlotTargets) {
    SetGold("1W");
    Found(11001);
    EXPECT_TRUE(BuildingController::Instance().IsPlotTarget(11000, 0));
    EXPECT_TRUE(BuildingController::Instance().IsPlotTarget(11000, 1));
    EXPECT_FALSE(BuildingController::Instance().IsPlotTarget(11000, 2));
    EXPECT_FALSE(BuildingController::Instance().IsPlotTarget(12000, 0));
    EXPECT_TRUE(BuildingController::Instance().IsPlotTarget(20000, 1));
    EXPECT_EQ(BuildingController::Instance().GetCommitteeNameLvByLv(3), "乡");
    EXPECT_EQ(BuildingController::Instance().GetCommitteeNameLvByLv(42), "");
}

// The village and the reward queue share the one talk record (both headers in one file).
TEST(TalkBuildingInfoTest, TheVillageAndTheRewardQueueShareOneRecord) {
    std::optional<TalkBuildingInfo> talk = TalkBuildingInfo{1201};
    EXPECT_EQ(talk->PlotID, 1201);
}

}  // namespace
}  // namespace Game::testing
