// The village document: its fresh form, the moments it is written, a restart that shows the same
// village, an unreadable document kept aside; the founding task's checks at the end of its wait;
// and the statue's once-a-day reward against the game server's counter 7.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/file.h"
#include "engine/net/form.h"
#include "framework/data_store.h"
#include "framework/encrypt_tool.h"
#include "framework/game_mgr.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "server/game_service.h"
#include "server/protocol/request_auth.h"
#include "tests/server/server_support.h"
#include "tests/village/village_fixture.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/product_building_model.h"
#include "village/village_hooks.h"

namespace Game::testing {
namespace {

using VillageSaveTest = VillageTest;

BuildingController& Registry() { return BuildingController::Instance(); }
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
    ASSERT_TRUE(Registry().BuildUpgrade(11001));
    ASSERT_TRUE(Registry().BuildUpgrade(11001));
    StepSeconds(4);
    const auto before = Registry().GetPbModelByTypeId(11000)->ToSave();
    Framework::GameMgr::Instance()->OnApplicationPause(true);  // saved on pause
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dicOwnPB.at(11000).buildinglevel, 3);

    RestartVillage();
    auto* model = Registry().GetPbModelByTypeId(11000);
    ASSERT_NE(model, nullptr);
    const auto after = model->ToSave();
    EXPECT_EQ(after.buildingBuildid, before.buildingBuildid);
    EXPECT_EQ(after.buildinglevel, 3);
    EXPECT_EQ(after.curUpgradeProgress, 3);
    EXPECT_EQ(after.goldStorageTime, before.goldStorageTime);
    EXPECT_TRUE(after.goldStorage == before.goldStorage);
    EXPECT_TRUE(model->CurrentGoldOutPut() == TokenNum(3));
    EXPECT_EQ(Registry().committeeModel->buildid, 20001);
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
    EXPECT_NE(Registry().GetPbModelByTypeIdQuiet(12000), nullptr);
    EXPECT_EQ(Registry().GetPbModelByTypeIdQuiet(99), nullptr);
    EXPECT_EQ(Registry().eComBuildingModel, nullptr);
}

TEST_F(VillageSaveTest, AnUnreadableDocumentIsKeptAsideAndTheVillageStartsFresh) {
    SetGold("1W");
    Found(11001);
    SaveGameForTest();
    // The file is damaged between two runs.
    Restart();
    engine::file::WriteAll(SaveFile(DataDir()).string(), "not a save at all");
    StartVillage();
    EXPECT_TRUE(Registry().DicPbModels().empty());
    EXPECT_EQ(Registry().committeeModel->buildid, 20001);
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
    EXPECT_EQ(Registry().GetPbModelByTypeIdQuiet(11000), nullptr);
    EXPECT_TRUE(Gold() == TokenNum(50));
    EXPECT_FALSE(Framework::DataStore::IsFileExist("BuildingData"));

    SetGold("150");
    engine::Jobs::Start(Village().NewBuild({}, 11001, 0.5f));
    StepSeconds(1);
    ASSERT_NE(Registry().GetPbModelByTypeIdQuiet(11000), nullptr);
    EXPECT_TRUE(Gold() == TokenNum(50));
    EXPECT_TRUE(Gdp() == TokenNum(10));
    // Saved right after the founding.
    auto saved = SavedVillage();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dicOwnPB.count(11000), 1u);
    EXPECT_FALSE(Village().CanStartFounding(11001));  // founded once only
}

TEST_F(VillageSaveTest, TwoFoundingsNeverShareOneGoldCheck) {
    Registry().committeeModel = std::make_unique<CommitteeModel>(20002);
    SetGdp("1W");
    SetGold("1050");
    ASSERT_TRUE(Village().CanStartFounding(12001));  // 1000
    engine::Jobs::Start(Village().NewBuild({}, 12001, 0.5f));
    EXPECT_FALSE(Village().CanStartFounding(11001));  // 100 more than what is left aside
    SetGold("1100");
    EXPECT_TRUE(Village().CanStartFounding(11001));
    engine::Jobs::Start(Village().NewBuild({}, 11001, 0.5f));
    StepSeconds(1);
    EXPECT_EQ(Registry().GetCurUnlockPbNum(), 2);
    EXPECT_TRUE(Gold() == TokenNum(0));
}

// The statue's counter against the server's own handling of once-per-day counters.
class StatueTest : public VillageTest {
protected:
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

    void SetUp() override {
        VillageTest::SetUp();
        std::string error;
        auto db = GameServer::Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        service_ = std::make_unique<GameServer::GameService>(std::move(*db), GameServer::ServerSettings{}, cipher_);
        Framework::EncryptTool::SetDeviceIdSource([] { return std::string(kDevice); });
        auto& hooks = VillageHooks::Current();
        hooks.IsFinishHideTask = [] { return true; };
        hooks.AsyncGet = [this](const std::string& address, VillageHooks::Reply reply) {
            ++gets;
            reply(Reply(Handle("GET", address, "")));
        };
        hooks.TimeRecordPost = [this](int index, VillageHooks::Reply reply) {
            reply(Reply(Handle("POST", "timeRecord", engine::net::EncodeForm({{"index", std::to_string(index)}}))));
        };
    }

    GameServer::Response Handle(const std::string& method, const std::string& target, const std::string& body) {
        GameServer::Request r;
        r.method = method;
        r.target = target;
        r.body = body;
        const bool signs = method != "GET";
        auto auth = GameServer::MakeRequestAuth(cipher_, kDevice, body, signs);
        r.token = auth.token;
        r.sign = auth.sign;
        r.hasSign = signs;
        r.contentType = "application/x-www-form-urlencoded";
        return service_->Handle(r);
    }
    std::optional<std::string> Reply(const GameServer::Response& r) {
        if (serverDown) return std::nullopt;
        if (garbled) return std::string("<html>gateway</html>");
        return r.status == 200 ? std::optional<std::string>(r.body) : std::nullopt;
    }

    int Diamonds() { return Framework::SystemControl::Get<PlayerSystem>()->GetDiamond(); }

    GameServer::testing::TempDir dir_;
    engine::crypto::TextCipher cipher_ = GameServer::testing::GameCipher();
    std::unique_ptr<GameServer::GameService> service_;
    int gets = 0;
    bool serverDown = false;
    bool garbled = false;
};

TEST_F(StatueTest, TheRewardIsGrantedOnceWhileTheCounterHasExactlyOneUseLeft) {
    std::optional<bool> shown;
    std::string lastToken;
    // Without the map the reply handling is the model's; watch it through the counter's answers.
    Village().uiBackGroundModel->GetStatueDiamondRespond(R"({"code":1,"msg":"","data":1})");
    const int before = Diamonds();
    Village().ClaimStatueReward();
    EXPECT_EQ(Diamonds(), before + 20);
    Village().ClaimStatueReward();  // the server has no use left: its refusal grants nothing
    EXPECT_EQ(Diamonds(), before + 20);
    auto left = Handle("GET", "timeRecord?index=7", "");
    EXPECT_NE(left.body.find("\"data\":0"), std::string::npos) << left.body;
}

TEST_F(StatueTest, RepliesThatDoNotParseOrFailGrantNothing) {
    const int before = Diamonds();
    garbled = true;
    Village().ClaimStatueReward();
    Village().GetStatueDiamondRequest();  // a garbled count changes nothing
    garbled = false;
    serverDown = true;
    Village().ClaimStatueReward();
    EXPECT_EQ(Diamonds(), before);
    // A token for another counter fails the test.
    Village().GetTimeRecordRespond(R"({"code":1,"msg":"","data":")" +
                                   GameServer::MakeSpendToken(cipher_, kDevice, 3) + R"("})");
    EXPECT_EQ(Diamonds(), before);
}

}  // namespace
}  // namespace Game::testing
