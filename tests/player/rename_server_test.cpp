// Renaming the village against the real village-server: the name is stored on the server with
// the committee rank's suffix and the diamonds are spent once; the server's refusals are toasted
// with its own text and spend nothing; a sensitive word only clears its flag.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "config/config_helper.h"
#include "engine/io/file.h"
#include "framework/encrypt_tool.h"
#include "framework/server_host.h"
#include "player/net/http_system.h"
#include "player/net/server_client.h"
#include "player/ui_services.h"
#include "player/ui_village_info_view.h"
#include "player/village_info_controller.h"
#include "tests/player/village_ui_fixture.h"
#include "tests/server/server_support.h"

namespace Game::testing {
namespace {

class RenameServerTest : public VillageUiTest {
protected:
    void SetUp() override {
        Framework::EncryptTool::Reset();
        VillageUiTest::SetUp();
        InstallServerClient();
        const auto data = dir_.Path() / "server";
        engine::file::CreateDirectories(data);
        engine::file::WriteAll(data / "server_settings.json", R"({"sensitiveWords": ["坏蛋"]})");
        server_ = std::make_unique<GameServer::testing::ServerProcess>(data, dir_.Path());
        ASSERT_TRUE(server_->Started());
        ASSERT_TRUE(Framework::ServerHost::SetOverride("http://127.0.0.1:" + std::to_string(server_->Port())));
        HttpSystem::Instance().DeSerialization();  // the client was made with the systems
        UIServices::Current().GetCurCommitteeDefine = [] {
            return TolvaneConfig::ConfigHelper::tableConfig()->GetCommitteeById(20001);  // suffix 组
        };
        UIVillageInfoController::Instance().Init();  // the start-up user-data request
        ASSERT_TRUE(RunUntil([] { return UIVillageInfoController::Instance().model().cacheUserRoot.has_value(); }));
        SetPlayerName("老村长组");
        SetDiamond(150);
    }
    void TearDown() override {
        VillageUiTest::TearDown();  // the client's connections close before the server stops
        server_.reset();
        Framework::EncryptTool::Reset();
    }

    static bool RunUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Types the name, confirms, and waits for the loading window to go.
    void Rename(const std::string& typed) {
        auto* dialog = Open<UIVillageInfoChangeName>();
        dialog->inputField->SetText(typed);
        dialog->OKClick();
        ASSERT_TRUE(LoadingShown());
        ASSERT_TRUE(RunUntil([this] { return !LoadingShown(); }));
    }
    // The nickname the server holds, as its user-data reply tells.
    std::string ServerNickname() {
        auto& model = UIVillageInfoController::Instance().model();
        model.cacheUserRoot.reset();
        model.GetUserData();
        EXPECT_TRUE(RunUntil([&] { return model.cacheUserRoot.has_value(); }));
        return model.cacheUserRoot ? model.cacheUserRoot->data->nickname : "";
    }

    GameServer::testing::TempDir dir_;
    std::unique_ptr<GameServer::testing::ServerProcess> server_;
};

TEST_F(RenameServerTest, TheNameIsStoredWithTheRankSuffixAndPaidOnce) {
    Rename("甜水");
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_EQ(PlayerName(), "甜水组");
    EXPECT_EQ(toasts.back(), "改名成功");
    EXPECT_EQ(ServerNickname(), "甜水组");
    StepFrames(5);
    EXPECT_EQ(Diamonds(), 50);
}

TEST_F(RenameServerTest, ARefusalShowsTheServersTextAndSpendsNothing) {
    struct Case {
        const char* typed;
        const char* toast;
    };
    for (const Case& c : {Case{"<b>村</b>", "名字不符合要求"}, Case{"大坏蛋", "名字中含有敏感词"}}) {
        toasts.clear();
        Rename(c.typed);
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.typed;
        EXPECT_FALSE(UIVillageInfoController::Instance().model().isSensitiveWord);
        EXPECT_EQ(Diamonds(), 150);
        EXPECT_EQ(PlayerName(), "老村长组");
        EXPECT_TRUE(ui().FindLoaded<UIVillageInfoChangeName>()->node()->ActiveSelf());
    }
    EXPECT_NE(ServerNickname(), "大坏蛋组");
}

}  // namespace
}  // namespace Game::testing
