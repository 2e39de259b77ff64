// Supervisors: pieces and the unlock, levels, the top level, the hidden supervisor, seats on
// product buildings and their output, and the roster's save.
#include <gmock/gmock.h>

#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/system_control.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "supervisors/roster_card_state.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_spvsr_detail.h"
#include "tests/supervisors/supervisor_fixture.h"
#include "village/building_controller.h"
#include "village/product_building_model.h"

namespace Game::testing {
namespace {

using ::testing::ElementsAre;

// Reads the red dot at the path the supervisor model names: 1 while one supervisor has the pieces
// for its next level, 0 once they are spent.
int UpgradeDot() {
    return RedDotController::Instance().GetValue(
        SupervisorController::Instance().supervisorModel->GetSpvsrUpgradeDotPath());
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SupervisorRecordTest : public SupervisorTest {};

TEST_F(SupervisorRecordTest, PiecesFromTheWalletUnlockTheFirstLevelAndKeepTheRest) {
    ClearForms();
    spvsrEvents.clear();
    // The pieces arrive as a wallet item, not through AddPieceToSupervisor, so this also covers
    // the way from the item to the supervisor. Of the 12 pieces, 10 pay for level 1 and 2 stay
    // towards the 20 of level 2.
    Framework::SystemControl::Get<StagePropertySystem>()->AddItem(2001, 12);  // supervisor 1's pieces; level 1 costs 10

    auto& s = Spvsr(1);
    EXPECT_EQ(s.Level, 1);
    EXPECT_EQ(s.PieceNum, 2);
    EXPECT_EQ(s.PieceMax, 20);
    EXPECT_FLOAT_EQ(s.ProductAddition(), 0.05f);
    EXPECT_THAT(QueuedForms(), ElementsAre("unlock"));
    // ElementsAre checks the order as well as the content: the gold refresh for supervisor 1 comes
    // first and SpvsrActive last. An additional or repeated event fails too.
    EXPECT_THAT(spvsrEvents,
                ElementsAre("SpvrUpRefreshPbGold 1", "SpvsrWorkChanged", "SpvsrEnterpriseChanged", "SpvsrActive"));
    EXPECT_EQ(levelUpTasks, 0) << "the unlock is no level-up task";
    EXPECT_FALSE(s.CanUpgrade);

    // Too few pieces: they are kept and only shown.
    ClearForms();
    SupervisorController::Instance().AddPieceToSupervisor(2, 3);
    EXPECT_EQ(Spvsr(2).Level, 0);
    EXPECT_EQ(Spvsr(2).PieceNum, 3);
    EXPECT_THAT(QueuedForms(), ElementsAre("pieces"));
    // The reward list names the piece item, 2002 for supervisor 2, and the 3 pieces just added.
    EXPECT_THAT(SupervisorController::Instance().rewardItemLst, ElementsAre(TolvaneConfig::RewardItem{2002, 3}));
}

TEST_F(SupervisorRecordTest, PiecesNeverRaiseAnOwnedSupervisorButLightTheLevelUpDot) {
    SupervisorController::Instance().AddPieceToSupervisor(1, 10);
    // The first call spends its 10 pieces on the unlock and leaves 0. These 25 exceed the 20 that
    // level 2 costs, yet the level stays at 1 until LevelUp is called.
    SupervisorController::Instance().AddPieceToSupervisor(1, 25);
    EXPECT_EQ(Spvsr(1).Level, 1);
    EXPECT_EQ(Spvsr(1).PieceNum, 25);
    EXPECT_TRUE(Spvsr(1).CanUpgrade);
    EXPECT_EQ(UpgradeDot(), 1);

    ClearForms();
    bool called = false;
    // The callback has to run before LevelUp returns, as the flag is checked right after the call.
    SupervisorController::Instance().LevelUp(1, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(Spvsr(1).Level, 2);
    // 25 - 20 leaves 5, below the 30 that level 3 costs, which is why the dot goes out again
    // below.
    EXPECT_EQ(Spvsr(1).PieceNum, 5);
    EXPECT_EQ(Spvsr(1).PieceMax, 30);
    EXPECT_EQ(levelUpTasks, 1);
    EXPECT_THAT(QueuedForms(), ElementsAre("upgrade"));
    EXPECT_EQ(UpgradeDot(), 0);
}

TEST_F(SupervisorRecordTest, TheTopLevelDropsTheSurplusAndRefusesMorePieces) {
    const int top = SupervisorController::Instance().MaxLevel;
    ASSERT_EQ(top, 10);
    SupervisorController::Instance().AddPieceToSupervisor(1, 10);
    // Each round adds the cost of the next level plus 7, and LevelUp keeps what it does not spend.
    // The surplus grows 7, 14, 21 and so on, and would be 63 after the nine rounds from level 2 to
    // level 10.
    for (int level = 2; level <= top; ++level) {
        SupervisorController::Instance().AddPieceToSupervisor(
            1, SupervisorController::Instance().GetNextLevelUpgradeCostByIDAndLevel(1, level - 1) + 7);
        SupervisorController::Instance().LevelUp(1);
    }
    auto& s = Spvsr(1);
    EXPECT_EQ(s.Level, top);
    // At the top level -1 replaces the piece count, so the surplus of 63 is gone. Code that does
    // sums with PieceNum has to allow for this value.
    EXPECT_EQ(s.PieceNum, -1);
    EXPECT_EQ(s.PieceMax, 100) << "keeps the last level's cost";
    EXPECT_FALSE(SupervisorController::Instance().CanThisSpvsrUpgrade(s));
    EXPECT_EQ(SupervisorController::Instance().GetPieceCountDownTimeByIDAndLevel(1, top), -1);

    // Cleared so that the two toasts expected below come from the next two calls, one from adding
    // pieces and one from LevelUp.
    toasts.clear();
    SupervisorController::Instance().AddPieceToSupervisor(1, 5);
    SupervisorController::Instance().LevelUp(1);
    EXPECT_EQ(s.PieceNum, -1);
    EXPECT_EQ(s.Level, top);
    EXPECT_THAT(toasts, ElementsAre("已达到最高等级", "已达到最高等级"));
}

TEST_F(SupervisorRecordTest, TheHiddenSupervisorIsShownOnceItIsOwned) {
    const int hidden = SupervisorController::Instance().GetHiddenMissionSpvsrID();
    ASSERT_EQ(hidden, 12);
    EXPECT_FALSE(Spvsr(hidden).Unlocked);
    // The hidden supervisor is already among the 12 available ones while its Unlocked flag is
    // still false, so this list alone does not tell whether to show it.
    EXPECT_EQ(SupervisorController::Instance().GetAllAvailableSupervisors().size(), 12u);
    spvsrEvents.clear();
    SupervisorController::Instance().AddPieceToSupervisor(hidden, 30);
    EXPECT_TRUE(Spvsr(hidden).Unlocked);
    // The unlock of the hidden supervisor is announced ahead of the other events that the same
    // call raises.
    EXPECT_EQ(spvsrEvents.front(), "UnlockHiddenSpvsr");
    EXPECT_EQ(SupervisorController::Instance().GetAllUnlockedSupervisors().size(), 1u);
}

// Output = goldAddition x (baseIncome + level bonus x skin factor); a fresh player's base is 1.
TEST_F(SupervisorRecordTest, ASeatedSupervisorRaisesItsBuildingByItsBonusAndSkin) {
    SetGold("1Y");
    Found(11001);
    Found(12001);
    auto& registry = BuildingController::Instance();
    auto* wheat = registry.GetPbModelByTypeId(11000);
    auto* apples = registry.GetPbModelByTypeId(12000);
    // Both base outputs are taken while no supervisor is seated, so the later ratios hold the
    // supervisor's bonus and nothing else.
    const double wheatBase = wheat->CurrentGoldOutPut().ToDouble();
    const double applesBase = apples->CurrentGoldOutPut().ToDouble();
    // One call brings the pieces for two levels: 10 go to the unlock and the remaining 20 pay
    // exactly for the LevelUp that follows.
    SupervisorController::Instance().AddPieceToSupervisor(1, 10 + 20);
    SupervisorController::Instance().LevelUp(1);  // level 2: productAddition 0.1

    struct Case {
        int skin;
        double factor;
    };
    // With the level 2 bonus of 0.1, the skins give 1.1, 1.105 and 1.11 times the base. Each round
    // seats the supervisor on the same building again after the skin change, and the bonuses must
    // not pile up. The tolerance scales with the base output.
    for (const Case c : {Case{101, 1.0}, Case{102, 1.05}, Case{103, 1.10}}) {
        SCOPED_TRACE(c.skin);
        auto& s = Spvsr(1);
        SupervisorController::Instance().supervisorModel->SetSkin(s, c.skin);
        UISpvsrDetailController::Instance().SetSpvsrToProductBuilding(11000, 1);
        EXPECT_NEAR(wheat->CurrentGoldOutPut().ToDouble(), wheatBase * (1 + 0.1 * c.factor), wheatBase * 1e-5);
        EXPECT_EQ(s.BuildingTypeID, 11000);
    }

    // Moving it clears the first building.
    UISpvsrDetailController::Instance().SetSpvsrToProductBuilding(12000, 1);
    // A seat is recorded on both sides, as supervisorId on the building and BuildingTypeID on the
    // supervisor, with -1 for none. A move has to update both, or the old building would keep its
    // bonus.
    EXPECT_EQ(wheat->supervisorId, -1);
    EXPECT_NEAR(wheat->CurrentGoldOutPut().ToDouble(), wheatBase, wheatBase * 1e-5);
    EXPECT_EQ(apples->supervisorId, 1);
    // Skin 103 is still on from the last round of the loop, hence 1 + 0.1 x 1.10 = 1.11.
    EXPECT_NEAR(apples->CurrentGoldOutPut().ToDouble(), applesBase * 1.11, applesBase * 1e-5);

    // A second supervisor on that building sends the first one home.
    SupervisorController::Instance().AddPieceToSupervisor(2, 10);
    UISpvsrDetailController::Instance().SetSpvsrToProductBuilding(12000, 2);
    EXPECT_EQ(Spvsr(1).BuildingTypeID, -1);
    EXPECT_EQ(apples->supervisorId, 2);
    // Supervisor 1 takes the seat back, so the restart is checked with one seated supervisor and
    // one that was sent home.
    UISpvsrDetailController::Instance().SetSpvsrToProductBuilding(12000, 1);

    const double before = apples->CurrentGoldOutPut().ToDouble();
    RestartSupervisors();
    // The model is looked up again because the restart starts the village anew; the pointer from
    // before must not be used.
    apples = BuildingController::Instance().GetPbModelByTypeId(12000);
    EXPECT_EQ(Spvsr(1).Level, 2);
    EXPECT_EQ(Spvsr(1).CurSkinId, 103);
    EXPECT_FLOAT_EQ(Spvsr(1).ProductAddition(), 0.1f * 1.1f);
    EXPECT_EQ(Spvsr(1).BuildingTypeID, 12000);
    EXPECT_EQ(Spvsr(2).BuildingTypeID, -1);
    // Output worked out from the loaded level, skin and seat must match the earlier value to
    // within rounding, a far tighter check than the relative tolerance above.
    EXPECT_DOUBLE_EQ(apples->CurrentGoldOutPut().ToDouble(), before);
}

TEST_F(SupervisorRecordTest, TheRosterIsSavedWithItsMembersInOrder) {
    SupervisorController::Instance().AddPieceToSupervisor(3, 23);  // level 1 costs 20
    SaveGameForTest();
    auto text = Framework::DataStore::Impl().Read("SupervisorsData");
    ASSERT_TRUE(text);
    // ordered_json keeps the members in file order; the plain json type would sort them by name
    // and hide a change in the order.
    auto doc = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> members;
    for (const auto& [name, value] : doc["spvsrDic"]["3"].items()) members.push_back(name);
    EXPECT_THAT(members,
                ElementsAre("AdsNum", "skins", "skinChanged", "BuildingTypeID", "EnterpriseID", "ID", "Level", "Name",
                            "PieceID", "PieceMax", "PieceNum", "RankSequence", "CanUpgrade", "Unlocked", "CurSkinId"));
    // 23 - 20 = 3 pieces are left after the unlock.
    EXPECT_EQ(doc["spvsrDic"]["3"]["PieceNum"], 3);
    // Comparing the dumped text checks key order and also that skins not owned are written as
    // false. The first skin, 301, is owned from the start and has no entry in skinChanged.
    EXPECT_EQ(doc["spvsrDic"]["3"]["skins"].dump(), R"({"301":true,"302":false,"303":false})");
    EXPECT_EQ(doc["spvsrDic"]["3"]["skinChanged"].dump(), R"({"302":false,"303":false})");

    // A level-0 supervisor keeps no bonus after loading; an owned one gets its level's back.
    RestartSupervisors();
    EXPECT_EQ(Spvsr(3).Level, 1);
    EXPECT_GT(Spvsr(3).ProductAddition(), 0.0f);
    EXPECT_EQ(Spvsr(4).ProductAddition(), 0.0f);
    // Rank is not among the saved members listed above, so it has to be filled in again on
    // loading, as the bonus is.
    EXPECT_EQ(Spvsr(4).Rank, "R");
}

// A save from before a supervisor joined: the saved ones keep everything, the newcomer comes as a
// new player has them.
TEST_F(SupervisorRecordTest, ASaveFromBeforeASupervisorJoinedGainsThemAsNew) {
    SupervisorController::Instance().AddPieceToSupervisor(3, 23);
    // A copy, not a reference, so the values of a new player's supervisor remain for comparison
    // after the restart.
    const Supervisor fresh = Spvsr(4);
    SaveGameForTest();
    auto doc = nlohmann::ordered_json::parse(*Framework::DataStore::Impl().Read("SupervisorsData"));
    doc["spvsrDic"].erase("4");  // the roster as it was saved before supervisor 4 was in the tables
    ASSERT_TRUE(Framework::DataStore::Impl().Write("SupervisorsData", doc.dump()));

    RestartSupervisors();
    EXPECT_EQ(Spvsr(3).Level, 1);
    EXPECT_EQ(Spvsr(3).PieceNum, 3);
    const Supervisor& joined = Spvsr(4);
    EXPECT_EQ(joined.Level, 0);
    EXPECT_EQ(joined.PieceNum, fresh.PieceNum);
    EXPECT_EQ(joined.PieceMax, fresh.PieceMax);
    EXPECT_EQ(joined.CurSkinId, fresh.CurSkinId);
    EXPECT_EQ(joined.skins, fresh.skins);
    EXPECT_EQ(joined.Unlocked, fresh.Unlocked);
    EXPECT_EQ(joined.Name, fresh.Name);
    // The next save holds them.
    SaveGameForTest();
    doc = nlohmann::ordered_json::parse(*Framework::DataStore::Impl().Read("SupervisorsData"));
    EXPECT_TRUE(doc["spvsrDic"].contains("4"));
}

TEST_F(SupervisorRecordTest, RankSequenceSortsHighestFirst) {
    Supervisor a, b, c;
    a.RankSequence = 3, b.RankSequence = 7, c.RankSequence = 5;
    std::vector<Supervisor> list{a, b, c};
    // CompareTo is negative when the left side has the higher RankSequence, so 3, 7, 5 becomes 7,
    // 5, 3. Comparing an item with itself must give 0, since std::sort needs an ordering in which
    // nothing comes before itself.
    std::sort(list.begin(), list.end(), [](const Supervisor& x, const Supervisor& y) { return x.CompareTo(y) < 0; });
    EXPECT_EQ(list[0].RankSequence, 7);
    EXPECT_EQ(list[2].RankSequence, 3);
    EXPECT_EQ(a.CompareTo(a), 0);
}

}  // namespace
}  // namespace Game::testing

namespace Game::testing {
namespace {

// Needs no fixture: the card state is worked out from a Supervisor, the purpose and the chosen id
// alone.
TEST(RosterCardState, ThePurposeDecidesTheButtonAndTheBadge) {
    Supervisor s;
    s.ID = 2;
    s.Level = 3;
    struct Case {
        IdentityType purpose;
        // For the two seats -1 means none; chosen is compared with the supervisor's ID, which is 2
        // here.
        int building, enterprise, chosen;
        const char* action;  // "" when hidden
        const char* badge;
    };
    // For Anchor and PVE the chosen id decides: another id shows the button, the supervisor's own
    // id shows the badge instead. For Building and Enterprise the button stays and the badge
    // appears only for a seat of the same kind, so a building seat gives no badge under
    // Enterprise. None has no button, and of the two seats only the building one shows a badge.
    const Case cases[] = {
        {IdentityType::Anchor, -1, -1, 5, "Switch", ""},
        {IdentityType::Anchor, -1, -1, 2, "", "AlreadyOnline"},
        {IdentityType::Building, -1, 7, 0, "Work", ""},
        {IdentityType::Building, 11000, -1, 0, "Work", "AlreadyOnWork"},
        {IdentityType::PVE, -1, -1, 4, "Fight", ""},
        {IdentityType::PVE, -1, -1, 2, "", "AlreadyOnTheWay"},
        {IdentityType::None, 11000, -1, 0, "", "AlreadyOnWork"},
        {IdentityType::None, -1, 7, 0, "", ""},
        {IdentityType::Enterprise, 11000, -1, 0, "Work", ""},
        {IdentityType::Enterprise, -1, 7, 0, "Work", "AlreadyOnWork"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.purpose));
        s.BuildingTypeID = c.building;
        s.EnterpriseID = c.enterprise;
        const CardAction a = CardActionOf(s, c.purpose, c.chosen);
        EXPECT_EQ(a.showAction ? a.actionKey : "", c.action);
        EXPECT_EQ(a.showBadge ? a.badgeKey : "", c.badge);
    }
    // A supervisor at level 0 is not owned yet, so it cannot be sent to work whatever its seats
    // say.
    s.Level = 0;
    EXPECT_FALSE(CardActionOf(s, IdentityType::Building, 0).showAction);

    // Still at level 0, so the ad caption speaks of unlocking; 3 of 10 pieces fill the bar to 0.3.
    s.PieceNum = 3, s.PieceMax = 10;
    EXPECT_EQ(CardPiecesOf(s).progressText, "3/10");
    EXPECT_FLOAT_EQ(CardPiecesOf(s).fill, 0.3f);
    EXPECT_EQ(CardPiecesOf(s).adCaption, "UnlockSupervisor");
    // With PieceNum at -1 the card must not show "-1/10" or a negative fill: the text is empty and
    // the bar is full. The caption now offers pieces, as the supervisor is owned.
    s.Level = 10, s.PieceNum = -1;
    EXPECT_EQ(CardPiecesOf(s).progressText, "");
    EXPECT_FLOAT_EQ(CardPiecesOf(s).fill, 1.0f);
    EXPECT_EQ(CardPiecesOf(s).adCaption, "GetSupervisorPiece");
}

}  // namespace
}  // namespace Game::testing
