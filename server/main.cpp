// village-server: the game's local game server and content-update server.
//   --port N        port to listen on (default: the settings' port, 18620; 0 picks a free one)
//   --data-dir DIR  its database and settings (default: $XDG_DATA_HOME/village-server)
//   --content DIR   the folder served at /update/ (default: the build's built-in bundles)
//   --clock-start MS  its clock starts at this moment (milliseconds since 1970 UTC) and runs on
//                   from there, so a rehearsal replays the same server day and season hour
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/io/file.h"
#include "server/database.h"
#include "server/game_service.h"
#include "server/http_server.h"
#include "server/protocol/request_auth.h"
#include "server/server_settings.h"

namespace fs = std::filesystem;

namespace {

fs::path ExecutableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "village-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "village-server";
    return fs::current_path() / "village-server-data";
}

int Fail(const std::string& message) {
    std::cerr << "village-server: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    fs::path dataDir = DefaultDataDir();
    fs::path contentDir = ExecutableDir() / ".." / "content" / "StreamingAssets" / "Bundles";
    GameServer::ServerClock clock = GameServer::SystemNowMs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            try {
                port = std::stoi(argv[++i]);
            } catch (...) {
                port = -2;
            }
            if (port < 0 || port > 65535) return Fail("--port needs a number from 0 to 65535");
        } else if (arg == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else if (arg == "--content" && hasValue) {
            contentDir = argv[++i];
        } else if (arg == "--clock-start" && hasValue) {
            std::int64_t startMs = 0;
            try {
                startMs = std::stoll(argv[++i]);
            } catch (...) {
                return Fail("--clock-start needs milliseconds since 1970");
            }
            const auto began = std::chrono::steady_clock::now();
            clock = [startMs, began] {
                return startMs +
                       std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began)
                           .count();
            };
        } else {
            return Fail("usage: village-server [--port N] [--data-dir DIR] [--content DIR] [--clock-start MS]");
        }
    }

    if (!engine::file::CreateDirectories(dataDir)) return Fail("cannot create " + dataDir.string());
    std::string error;
    auto settings = GameServer::LoadOrCreateSettings(dataDir, &error);
    if (!settings) return Fail(error);
    if (port < 0) port = settings->port;

    fs::path keyFile = settings->cipherKeyFile.empty()
                           ? ExecutableDir() / ".." / "content" / "Settings" / "security.json"
                           : dataDir / settings->cipherKeyFile;
    auto keyText = GameServer::LoadCipherKeyText(keyFile.string());
    if (!keyText) return Fail("no usable \"cipherKey\" in " + keyFile.string());

    auto db = GameServer::Database::Open(dataDir / "village-server.db", &error);
    if (!db) return Fail("database: " + error);

    // SIGINT and SIGTERM end the server cleanly: a waiting thread stops it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string host = settings->host;
    GameServer::GameService service(std::move(*db), std::move(*settings), engine::crypto::TextCipher(*keyText),
                                    std::move(clock));
    GameServer::HttpServer http(service, GameServer::UpdateFolder(contentDir));
    int bound = http.Bind(host, port);
    if (bound < 0) return Fail("cannot listen on " + host + ":" + std::to_string(port));

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http.Stop();
    });
    std::cout << "village-server listening on " << host << ":" << bound << std::endl;
    bool ok = http.Run();
    // Wake the stopper if the server ended by itself.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    return ok ? 0 : 1;
}
