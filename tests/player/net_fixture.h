#pragma once
// The fixture of the game-server client tests: the build's content (tables, localisation, cipher
// key), the client plugged in as at start, toasts and replies recorded in one timeline, and game
// servers to talk to: the real village-server as a child process, or the server's handlers behind
// HTTP inside the test process when a test must look into the server or set its clock.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "player/net/http_system.h"
#include "server/game_service.h"
#include "server/http_server.h"
#include "tests/server/server_support.h"
#include "tests/support/headless_fixture.h"

namespace Game::testing {

// One request's reply as the caller saw it.
struct Reply {
    int calls = 0;
    std::optional<std::string> body;
};

// GameService and HttpServer on a free loopback port, served from a thread of this process.
class InProcessServer {
public:
    InProcessServer(const std::filesystem::path& dir, GameServer::ServerSettings settings);
    ~InProcessServer();
    int Port() const { return port_; }
    GameServer::GameService& Service() { return *service_; }
    void SetNowMs(std::int64_t ms) { now_ = ms; }

private:
    std::atomic<std::int64_t> now_;
    std::unique_ptr<GameServer::GameService> service_;
    std::unique_ptr<GameServer::HttpServer> http_;
    std::thread thread_;
    int port_ = -1;
};

class NetTest : public test_support::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The real village-server, with `settingsJson` as its settings file when given.
    GameServer::testing::ServerProcess& StartServer(const std::string& settingsJson = "");
    // The client reaches the game server at this port (as the host option --server does).
    static void UseServerPort(int port);

    // Steps frames, letting real time pass for the sockets, until `done` (false after `limit`).
    static bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // A callback that records into `reply` and into the timeline.
    ReplyCallback Into(Reply& reply);
    bool RunUntilReplied(const Reply& reply) {
        return RunUntil([&] { return reply.calls > 0; });
    }

    static HttpSystem& Http() { return HttpSystem::Instance(); }
    std::vector<std::string> Toasts() const;

    // "toast:TEXT" and "reply:BODY" / "reply:null", in the order they happened.
    std::vector<std::string> timeline_;
    GameServer::testing::TempDir dir_;
    std::unique_ptr<GameServer::testing::ServerProcess> server_;
};

}  // namespace Game::testing
