#pragma once
// The HTTP face of the game server (cpp-httplib): "/api/v1/..." goes to GameService, "/adConfig.json"
// serves the ad switches and "/update/..." the content-update folder.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "server/game_service.h"
#include "server/update_folder.h"

namespace GameServer {

class HttpServer {
public:
    // Workers for more connections than a burst of game clients keeps open at once.
    static constexpr std::size_t kWorkers = 256;

    HttpServer(GameService& service, UpdateFolder updates, std::size_t workers = kWorkers);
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
