#include "tests/competitions/answering_server.h"

#include "engine/io/file.h"
#include "framework/server_host.h"
#include "player/net/http_system.h"
#include "player/net/server_client.h"

namespace Game::testing {

AnsweringServer::AnsweringServer(const std::filesystem::path& dir) {
    engine::file::CreateDirectories(dir);
    server_ = std::make_unique<InProcessServer>(dir, GameServer::ServerSettings{});
    if (!Started()) return;
    Framework::ServerHost::SetOverride("http://127.0.0.1:" + std::to_string(server_->Port()));
    InstallServerClient();
    // The client reads its address once: again, now that there is a server.
    HttpSystem::Instance().DeSerialization();
}

AnsweringServer::~AnsweringServer() { Framework::ServerHost::ClearOverride(); }

}  // namespace Game::testing
