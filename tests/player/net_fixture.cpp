/*
 * Surrounds network tests with loaded content, a connected client and a game server, then steps
 * frames until an awaited condition holds. SetUp loads the tables and plugs in the client;
 * StartServer then launches a child process and points the client at its port through
 * UseServerPort. Toasts and the replies caught by Into's callbacks land in one timeline_, so a
 * test can check which came first. InProcessServer stands apart from the fixture, with its own
 * thread and a clock that the test sets.
 */
#include "tests/player/net_fixture.h"

#include "config/config_helper.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "engine/net/network_wait.h"
#include "framework/data_store.h"
#include "framework/encrypt_tool.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/server_host.h"
#include "player/net/server_client.h"

namespace Game::testing {

// If the database does not open or no port is bound, Port() is not positive. After a database
// failure service_ is null too, so a caller checks Port() before using Service().
InProcessServer::InProcessServer(const std::filesystem::path& dir, GameServer::ServerSettings settings)
    : now_(GameServer::SystemNowMs()) {
    std::string error;
    auto db = GameServer::Database::Open(dir / "server.db", &error);
    if (!db) return;
    // The service gets a function, not a fixed time, so a later SetNowMs shows at its next clock
    // read. now_ is atomic because that read can happen on the server thread.
    service_ = std::make_unique<GameServer::GameService>(
        std::move(*db), std::move(settings), GameServer::testing::GameCipher(), [this] { return now_.load(); });
    http_ = std::make_unique<GameServer::HttpServer>(*service_, GameServer::UpdateFolder(dir));
    // Port 0 asks the system for a free port, which keeps test runs on one machine from colliding.
    port_ = http_->Bind("127.0.0.1", 0);
    if (port_ > 0) thread_ = std::thread([this] { http_->Run(); });
}

// Stop comes before join, because join waits for Run to return. Destroying a thread that is still
// joinable would end the process.
InProcessServer::~InProcessServer() {
    if (http_) http_->Stop();
    if (thread_.joinable()) thread_.join();
}

void NetTest::SetUp() {
    HeadlessTest::SetUp();
    engine::Paths::SetContentRoot(VILLAGE_CONTENT_DIR);
    Framework::DataStore::Reset();
    Framework::EncryptTool::Reset();
    ASSERT_TRUE(TolvaneConfig::ConfigHelper::Init()) << TolvaneConfig::ConfigHelper::error();
    Framework::Localization localization;
    InstallServerClient();
    Framework::Message::Subscribe([this](const Framework::RemindMessage& m, Framework::Message::Change change) {
        if (change == Framework::Message::Change::Shown) timeline_.push_back("toast:" + m.content);
    });
}

void NetTest::TearDown() {
    // The client goes first: its open connections would hold up the server's shutdown.
    HeadlessTest::TearDown();
    server_.reset();
    TolvaneConfig::ConfigHelper::Reset();
    Framework::Localization::Clear();
    Framework::EncryptTool::Reset();
    Framework::DataStore::Reset();
}

GameServer::testing::ServerProcess& NetTest::StartServer(const std::string& settingsJson) {
    const auto data = dir_.Path() / "server";
    engine::file::CreateDirectories(data);
    // The settings file must be on disk before the process is launched in the next step. An empty
    // string writes no file.
    if (!settingsJson.empty()) engine::file::WriteAll(data / "server_settings.json", settingsJson);
    server_ = std::make_unique<GameServer::testing::ServerProcess>(data, dir_.Path());
    EXPECT_TRUE(server_->Started());
    UseServerPort(server_->Port());
    return *server_;
}

void NetTest::UseServerPort(int port) {
    EXPECT_TRUE(Framework::ServerHost::SetOverride("http://127.0.0.1:" + std::to_string(port)));
}

// The condition is tested before the deadline, so one that already holds returns true without
// stepping a frame, and one met by the last frame still counts even if time has just run out.
bool NetTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        if (now > until) return false;
        // Every transfer on the way lands before the next frame, as in the stepped host: a reply
        // is met in the same frame however slowly a loaded machine answers it.
        engine::net::NetworkWait::UntilIdle(std::chrono::duration_cast<std::chrono::milliseconds>(until - now));
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The callback keeps a reference, so the Reply must outlive the request. A missing body and a body
// of the text "null" look alike in the timeline; reply.body tells them apart.
ReplyCallback NetTest::Into(Reply& reply) {
    return [this, &reply](const std::optional<std::string>& body) {
        ++reply.calls;
        reply.body = body;
        timeline_.push_back("reply:" + body.value_or("null"));
    };
}

std::vector<std::string> NetTest::Toasts() const {
    std::vector<std::string> out;
    // The prefix "toast:" is six characters long, so "toast:Hi" yields "Hi"; replies are skipped
    // and the order is kept.
    for (const auto& e : timeline_)
        if (e.starts_with("toast:")) out.push_back(e.substr(6));
    return out;
}

}  // namespace Game::testing
