// The game played behind a proxy that damages the server's replies, one kind of damage at a time:
// it never crashes or hangs, the village it left is the one it finds after a restart, every save
// stays readable, no reward shown differs from the one granted, and what it refuses it says in
// one error line (never more lines than damaged replies).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/paths.h"
#include "framework/data_store.h"
#include "framework/encrypt_tool.h"
#include "server/game_service.h"
#include "server/http_server.h"
#include "tests/app/corrupting_proxy.h"
#include "tests/server/server_support.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using Mode = CorruptingProxy::Mode;

// The autoplayer's first morning (2026-03-02 09:30 local), moving on with real time: the game's
// clock then stays within hours of the server's.
std::int64_t PlayedMorningMs() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 2;
    local.tm_hour = 9;
    local.tm_min = 30;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

class CorruptedRepliesTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        std::string error;
        auto db = GameServer::Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t morning = PlayedMorningMs();
        service_ = std::make_unique<GameServer::GameService>(
            std::move(*db), GameServer::ServerSettings{}, GameServer::testing::GameCipher(), [start, morning] {
                return morning +
                       std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                           .count();
            });
        http_ = std::make_unique<GameServer::HttpServer>(
            *service_, GameServer::UpdateFolder(fs::path(VILLAGE_CONTENT_DIR) / "StreamingAssets" / "Bundles"));
        port_ = http_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        serving_ = std::thread([this] { http_->Run(); });
    }
    void TearDown() override {
        http_->Stop();
        if (serving_.joinable()) serving_.join();
    }

    GameServer::testing::TempDir dir_;
    std::unique_ptr<GameServer::GameService> service_;
    std::unique_ptr<GameServer::HttpServer> http_;
    std::thread serving_;
    int port_ = -1;
};

// Every save document of the folder reads and parses; nothing was set aside.
void ExpectSavesReadable(const fs::path& saving) {
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    Framework::EncryptTool::InitEncoding();
    Framework::DS_File store(saving.string());
    int documents = 0;
    for (const auto& entry : fs::directory_iterator(saving)) {
        const auto name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".bad")) << name << " was set aside";
        if (!name.ends_with(".dat")) continue;
        ++documents;
        auto text = store.Read(name.substr(0, name.size() - 4));
        ASSERT_TRUE(text) << name;
        EXPECT_FALSE(nlohmann::json::parse(*text, nullptr, false).is_discarded()) << name;
    }
    EXPECT_GT(documents, 5);
}

TEST_P(CorruptedRepliesTest, TheDamageIsRefusedWithoutCrashHangOrLoss) {
    const Mode mode = GetParam();
    const auto seed = 43 + static_cast<std::uint32_t>(mode);
    // Delays cost real time: fewer of them.
    CorruptingProxy proxy(port_, mode, 0.3, seed, mode == Mode::Delay ? 6 : 40);
    ASSERT_GT(proxy.Port(), 0);
    const fs::path run = dir_.Path() / "run";
    const fs::path report = run / "report.json";
    fs::create_directories(run);
    // Bounded twice: by the game's own minutes, and by the command's wall time (a hang ends in
    // timeout's status 124).
    const std::string command =
        "timeout 100 " + std::string(VILLAGE_BIN_DIR) + "/village-autoplay --game-minutes 4 --restarts 1 --seed " +
        std::to_string(seed) + " --server http://127.0.0.1:" + std::to_string(proxy.Port()) + " --data-dir '" +
        (run / "game").string() + "' --report '" + report.string() + "' >'" + (run / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == 1) << "exit " << code << (code == 124 ? " (hung)" : "");

    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object()) << "no report";
    EXPECT_GT(proxy.Damaged(), 0) << "nothing was damaged";
    ASSERT_EQ(json["restartChecks"].size(), 1u);
    EXPECT_TRUE(json["restartChecks"][0]["same"].get<bool>()) << json["restartChecks"].dump(1);
    for (const auto& failure : json["failures"])
        EXPECT_TRUE(failure.get<std::string>().starts_with("error line")) << failure;
    std::string damaged;
    for (const auto& request : proxy.DamagedRequests()) damaged += "\n  " + request;
    EXPECT_LE(json["errors"].size(), static_cast<std::size_t>(proxy.Damaged()))
        << json["errors"].dump(1) << "\ndamaged replies:" << damaged;
    for (const auto& e : json["errors"])
        EXPECT_EQ(e["line"].get<std::string>().find('\n'), std::string::npos) << e["line"];
    ExpectSavesReadable(run / "game" / "Saving");
}

INSTANTIATE_TEST_SUITE_P(EachDamage, CorruptedRepliesTest,
                         ::testing::Values(Mode::RandomBytes, Mode::Truncated, Mode::WrongTypes, Mode::DeepNesting,
                                           Mode::Reset, Mode::Delay),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             std::string name = CorruptingProxy::Name(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace test_support
