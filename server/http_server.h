#pragma once
// The HTTP face of the game server (cpp-httplib): "/api/v1/..." goes to GameService, "/adConfig.json"
// serves the ad switches and "/update/..." the content-update folder.
#include <filesystem>
#include <memory>
#include <string>

#include "server/game_service.h"
#include "server/update_folder.h"

namespace GameServer {

class HttpServer {
public:
    HttpServer(GameService& service, UpdateFolder updates);
    ~HttpServer();

    // Binds to host:port (port 0: any free port); answers the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); call after Bind.
    bool Run();
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace GameServer
