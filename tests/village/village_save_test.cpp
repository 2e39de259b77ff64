// The village document: its fresh form, the moments it is written, a restart that shows the same
// village, an unreadable document kept aside; the founding task's checks at the end of its wait;
// and the statue's once-a-day reward against the game server's counter 7.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/io/file.h"
#include "engine/json/json.h"
#include "engine/net/form.h"
#include "framework/data_store.h"
#include "framework/encrypt_tool.h"
#include "framework/game_mgr.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "server/game_service.h"
#include "server/protocol/request_auth.h"
#include "tests/server/server_support.h"
#include "tests/village/counter_server.h"
#include "tests/village/village_fixture.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/product_building_model.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

using VillageSaveTest = VillageTest;

BackGroundController& Village() { return BackGroundController::Instance(); }

std::filesystem::path SaveFile(const std::filesystem::path& data, const char* suffix = "") {
    return data / "Saving" / (std::string("BuildingData.dat") + suffix);
}

TEST_F(VillageSaveTest, AFreshVillageIsWrittenWithItsFirstSave) {
    EXPECT_FALSE(Framework::DataStore::IsFileExist("BuildingData"));
    Framework::GameMgr::Instance()->OnApplicationPause(true);  // saved on pause
    auto text = Framework::DataStore::Impl().Read("BuildingData");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"dicOwnPB":{},"cmtId":20001,"eComId":-1,"merchantId":-1})");
}

TEST_F(VillageSaveTest, ARestartShowsTheSameVillage) {
    SetGold("1W");
    Found(11001);
    ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(11001));
    ASSERT_TRUE(BuildingController::Instance().BuildUpgrade(11001));
    StepSeconds(4);
    const auto before = BuildingController::Instance().GetPbModelByTypeId(11000)->ToSave();
    Framework::GameMgr::Instance()->OnApplicationPause(true);  // saved on pause
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dicOwnPB.at(11000).buildinglevel, 3);

    RestartVillage();
    auto* model = BuildingController::Instance().GetPbModelByTypeId(11000);
    ASSERT_NE(model, nullptr);
    const auto after = model->ToSave();
    EXPECT_EQ(after.buildingBuildid, before.buildingBuildid);
    EXPECT_EQ(after.buildinglevel, 3);
    EXPECT_EQ(after.curUpgradeProgress, 3);
    EXPECT_EQ(after.goldStorageTime, before.goldStorageTime);
    EXPECT_EQ(after.goldStorage, before.goldStorage);
    EXPECT_EQ(model->CurrentGoldOutPut(), TokenNum(3));
    EXPECT_EQ(BuildingController::Instance().committeeModel->buildid, 20001);
}

// Killed anywhere in a save step (stopped before any file operation of its commit, as a kill there
// would stop it), the game finds at its next start every document from one step: the previous
// one or this one, never the gold spent in one document and the building it bought missing from
// another.
TEST_F(VillageSaveTest, AKillAnywhereInASaveStepLeavesEveryDocumentFromOneStep) {
    namespace fs = std::filesystem;
    const fs::path saving = Framework::DS_Android().Folder();
    // Every document's plain text, by key; a store made on the folder finishes a stopped step first.
    auto documents = [](const fs::path& folder) {
        Framework::DS_File store(folder.string());
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const auto name = entry.path().filename().string();
            if (name.ends_with(".dat")) out[name] = store.Read(name.substr(0, name.size() - 4)).value_or("unreadable");
        }
        return out;
    };
    SetGold("1W");
    SaveGameForTest();
    const fs::path before = saving.parent_path() / "before";
    fs::copy(saving, before, fs::copy_options::recursive);
    const auto previous = documents(saving);
    Found(11001);
    SaveGameForTest();
    const auto next = documents(saving);
    ASSERT_NE(previous.at("PlayerData.dat"), next.at("PlayerData.dat")) << "the gold spent";
    ASSERT_NE(previous.at("BuildingData.dat"), next.at("BuildingData.dat")) << "the building bought";

    bool finished = false;
    for (int stopAt = 0; !finished && stopAt < 200; ++stopAt) {
        fs::remove_all(saving);
        fs::copy(before, saving, fs::copy_options::recursive);
        int boundary = 0;
        auto store = std::make_unique<Framework::DS_File>(saving.string());
        store->SetStopHook([&] { return boundary++ == stopAt; });
        Framework::DataStore::Reset(std::move(store));
        SaveGameForTest();
        finished = boundary <= stopAt;
        Framework::DataStore::Reset();
        const auto found = documents(saving);
        EXPECT_TRUE(found == previous || found == next) << "stopped before file operation " << stopAt;
        if (stopAt == 0) {
            EXPECT_EQ(found, previous);
        }
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(documents(saving), next);
}

TEST_F(VillageSaveTest, TheVillageIsSavedOnQuit) {
    SetGold("1W");
    Found(11001);
    Framework::GameMgr::Instance()->OnApplicationQuit();
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dicOwnPB.count(11000), 1u);
}

TEST_F(VillageSaveTest, TheRegistryKeysRestoredBuildingsByTheirCurrentStage) {
    BuildingData doc;
    doc.dicOwnPB[99] = ProductBuildingSave{12002, 12, 2, -1, 60, TokenNum("5")};
    doc.eComId = 0;  // 0 is "not founded"
    Restart();
    Framework::DataStore::Write("BuildingData", doc);
    StartVillage();
    EXPECT_NE(BuildingController::Instance().GetPbModelByTypeIdQuiet(12000), nullptr);
    EXPECT_EQ(BuildingController::Instance().GetPbModelByTypeIdQuiet(99), nullptr);
    EXPECT_EQ(BuildingController::Instance().eComBuildingModel, nullptr);
}

// A content update dropped two buildings' rows: they stay in the document as they were.
TEST_F(VillageSaveTest, SavedBuildingsWithoutATableRowAreKeptAsTheyWere) {
    BuildingData doc;
    doc.dicOwnPB[11000] = ProductBuildingSave{11003, 3, 2, -1, 60, TokenNum("5")};
    doc.dicOwnPB[88000] = ProductBuildingSave{88004, 4, 3, 7, 90, TokenNum("1W")};
    doc.dicOwnPB[89000] = ProductBuildingSave{89002, 2, 1, -1, 30, TokenNum("12")};
    Restart();
    Framework::DataStore::Write("BuildingData", doc);
    StartVillage();
    EXPECT_EQ(BuildingController::Instance().DicPbModels().size(), 1u);
    EXPECT_EQ(BuildingController::Instance().GetPbModelByTypeIdQuiet(0), nullptr);
    SaveGameForTest();
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->dicOwnPB.size(), 3u);
    EXPECT_EQ(saved->dicOwnPB.at(11000).buildinglevel, 3);
    for (int key : {88000, 89000}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::json::Write(saved->dicOwnPB.at(key)), engine::json::Write(doc.dicOwnPB.at(key)));
    }
}

TEST_F(VillageSaveTest, AnUnreadableDocumentIsKeptAsideAndTheVillageComesFromTheBackupOrStartsFresh) {
    SetGold("1W");
    Found(11001);
    SaveGameForTest();
    // The file is damaged between two runs: the backup (the save of the founding) stands in.
    Restart();
    engine::file::WriteAll(SaveFile(DataDir()).string(), "not a save at all");
    StartVillage();
    EXPECT_NE(BuildingController::Instance().GetPbModelByTypeIdQuiet(11000), nullptr);
    EXPECT_TRUE(std::filesystem::exists(SaveFile(DataDir(), ".bak")));

    // Without a backup the village starts fresh.
    Restart();
    std::filesystem::remove(SaveFile(DataDir(), ".bak"));
    engine::file::WriteAll(SaveFile(DataDir()).string(), "not a save at all");
    StartVillage();
    EXPECT_TRUE(BuildingController::Instance().DicPbModels().empty());
    EXPECT_EQ(BuildingController::Instance().committeeModel->buildid, 20001);
    EXPECT_TRUE(std::filesystem::exists(SaveFile(DataDir(), ".bad")));
    SaveGameForTest();  // the fresh village's save leaves the damaged copy alone
    EXPECT_TRUE(std::filesystem::exists(SaveFile(DataDir(), ".bad")));
}

TEST_F(VillageSaveTest, FoundingSpendsAndSavesOnlyWhenTheRuleStillHoldsAtTheEndOfItsWait) {
    SetGold("150");
    ASSERT_TRUE(Village().CanStartFounding(11001));
    engine::Jobs::Start(Village().NewBuild({}, 11001, 0.5f));
    EXPECT_EQ(Village().FoundingsUnderWay(), 1);
    SetGold("50");  // the gold went elsewhere meanwhile
    StepSeconds(1);
    EXPECT_EQ(Village().FoundingsUnderWay(), 0);
    EXPECT_EQ(BuildingController::Instance().GetPbModelByTypeIdQuiet(11000), nullptr);
    EXPECT_EQ(Gold(), TokenNum(50));
    EXPECT_FALSE(Framework::DataStore::IsFileExist("BuildingData"));

    SetGold("150");
    engine::Jobs::Start(Village().NewBuild({}, 11001, 0.5f));
    StepSeconds(1);
    ASSERT_NE(BuildingController::Instance().GetPbModelByTypeIdQuiet(11000), nullptr);
    EXPECT_EQ(Gold(), TokenNum(50));
    EXPECT_EQ(Gdp(), TokenNum(10));
    // Saved right after the founding.
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dicOwnPB.count(11000), 1u);
    EXPECT_FALSE(Village().CanStartFounding(11001));  // founded once only
}

TEST_F(VillageSaveTest, TwoFoundingsNeverShareOneGoldCheck) {
    BuildingController::Instance().committeeModel = std::make_unique<CommitteeModel>(20002);
    SetGdp("1W");
    SetGold("1050");
    ASSERT_TRUE(Village().CanStartFounding(13001));  // 1000
    engine::Jobs::Start(Village().NewBuild({}, 13001, 0.5f));
    EXPECT_FALSE(Village().CanStartFounding(11001));  // 100 more than what is left aside
    SetGold("1100");
    EXPECT_TRUE(Village().CanStartFounding(11001));
    engine::Jobs::Start(Village().NewBuild({}, 11001, 0.5f));
    StepSeconds(1);
    EXPECT_EQ(BuildingController::Instance().GetCurUnlockPbNum(), 2);
    EXPECT_EQ(Gold(), TokenNum(0));
}

// The statue's counter against the server's own handling of once-per-day counters.
class StatueTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        server = std::make_unique<CounterServer>();
        ASSERT_TRUE(server->Ready());
        VillageHooks::Current().IsFinishHideTask = [] { return true; };
    }
    int Diamonds() { return Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(); }
    std::unique_ptr<CounterServer> server;
};

TEST_F(StatueTest, TheRewardIsGrantedOnceWhileTheCounterHasExactlyOneUseLeft) {
    // Without the map the reply handling is the model's; watch it through the counter's answers.
    Village().uiBackGroundModel->GetStatueDiamondRespond(R"({"code":1,"msg":"","data":1})");
    const int before = Diamonds();
    Village().ClaimStatueReward();
    EXPECT_EQ(Diamonds(), before + 20);
    Village().ClaimStatueReward();  // the server has no use left: its refusal grants nothing
    EXPECT_EQ(Diamonds(), before + 20);
    auto left = server->Handle("GET", "timeRecord?index=7", "");
    EXPECT_NE(left.body.find("\"data\":0"), std::string::npos) << left.body;
}

TEST_F(StatueTest, RepliesThatDoNotParseOrFailGrantNothing) {
    const int before = Diamonds();
    server->garbled = true;
    Village().ClaimStatueReward();
    Village().GetStatueDiamondRequest();  // a garbled count changes nothing
    server->garbled = false;
    server->serverDown = true;
    Village().ClaimStatueReward();
    EXPECT_EQ(Diamonds(), before);
    // A token for another counter fails the test.
    Village().GetTimeRecordRespond(R"({"code":1,"msg":"","data":")" + server->SpendToken(3) + R"("})");
    EXPECT_EQ(Diamonds(), before);
}

}  // namespace
}  // namespace Game::testing
