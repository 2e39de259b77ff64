// The game played behind a proxy that damages the server's replies, one kind of damage at a time:
// it never crashes or hangs, the village it left is the one it finds after a restart, every save
// stays readable, no reward shown differs from the one granted, and what it refuses it says in
// one error line naming the request it answered: every damaged reply the game looked at gives
// exactly one, and no sound reply gives any.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/autoplay/autoplay.h"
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

class CorruptedRepliesTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        std::string error;
        auto db = GameServer::Database::Open(dir_.Path() / "server.db", &error);
        ASSERT_TRUE(db) << error;
        const auto start = std::chrono::steady_clock::now();
        // The autoplayer's first morning, moving on with real time: the game's clock then stays within
        // hours of the server's.
        const std::int64_t morning = Autoplay::StartWallMs();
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

// Replies whose data the game never reads: damage to their data alone is nothing it refuses.
bool DataUnread(const std::string& request) {
    for (const char* unread :
         {"POST /api/v1/heartBeat", "POST /api/v1/statistics/", "POST /api/v1/offline", "PUT /api/v1/offline"})
        if (request.starts_with(unread)) return true;
    return false;
}

// Per request: the error lines that name it, against its damaged replies by what the damage left.
// A reply still on its way when a session ends is never looked at, so each of the two session
// ends may leave one damaged reply without its line.
void ExpectOneLinePerRefusedReply(const std::vector<CorruptingProxy::DamagedReply>& damaged,
                                  const nlohmann::json& errors) {
    using Reach = CorruptingProxy::Reach;
    struct Tally {
        int whole = 0, data = 0, lines = 0;
    };
    std::map<std::string, Tally> by;
    for (const auto& d : damaged) {
        auto& t = by[d.request];
        t.whole += d.reach == Reach::Whole;
        t.data += d.reach == Reach::Data;
    }
    std::string table;
    int missing = 0;
    for (auto& [request, t] : by) {
        for (const auto& e : errors)
            t.lines += e["line"].get<std::string>().find(" " + request + "：") != std::string::npos;
        const int needed = t.whole + (DataUnread(request) ? 0 : t.data);
        table += "\n  " + request + ": " + std::to_string(t.whole) + " whole, " + std::to_string(t.data) + " data, " +
                 std::to_string(t.lines) + " lines";
        EXPECT_LE(t.lines, t.whole + t.data) << request << ": more lines than damaged replies";
        missing += std::max(0, needed - t.lines);
    }
    EXPECT_LE(missing, 2) << "damaged replies without their line:" << table;
    // A line names a damaged request or none: a sound reply is never refused.
    for (const auto& e : errors) {
        const auto line = e["line"].get<std::string>();
        const auto at = line.find("服务器回复不可用 ");
        if (at == std::string::npos) continue;
        const auto request = line.substr(at + std::string("服务器回复不可用 ").size(),
                                         line.find("：", at) - at - std::string("服务器回复不可用 ").size());
        EXPECT_TRUE(by.contains(request)) << "a sound reply refused: " << line;
    }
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
    ExpectOneLinePerRefusedReply(proxy.DamagedReplies(), json["errors"]);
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
