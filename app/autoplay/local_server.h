#pragma once
// The game server the autoplayer plays against: the village-server's own service and HTTP face,
// run on a loopback port inside the autoplayer, so that its clock is the played game's wall clock
// (a restart's away time passes for the server too, and offline revenue is paid for it).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace GameServer {
class GameService;
class HttpServer;
}  // namespace GameServer

namespace Autoplay {

class LocalServer {
public:
    // `now` is read from the server's threads: milliseconds since 1970 of the played game.
    LocalServer(const std::filesystem::path& dataDir, const std::filesystem::path& buildRoot,
                const std::atomic<std::int64_t>& now);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool Started() const { return port_ > 0; }
    const std::string& Error() const { return error_; }
    // "http://127.0.0.1:PORT"
    std::string Base() const;
    // How often the statistics store counted that item, over all days.
    std::int64_t StatisticCount(const std::string& kind, int item) const;

private:
    std::unique_ptr<GameServer::GameService> service_;
    std::unique_ptr<GameServer::HttpServer> http_;
    std::thread thread_;
    int port_ = -1;
    std::string error_;
};

}  // namespace Autoplay
