#include "tests/server/server_support.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "server/protocol/request_auth.h"

namespace GameServer::testing {

namespace fs = std::filesystem;

std::string GameKeyText() {
    auto key = LoadCipherKeyText(std::string(VILLAGE_CONTENT_DIR) + "/Settings/security.json");
    if (!key) throw std::runtime_error("no cipher key in the build's content");
    return *key;
}

engine::crypto::TextCipher GameCipher() { return engine::crypto::TextCipher(GameKeyText()); }

TempDir::TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("village-server-test-" + std::to_string(rd()) + std::to_string(getpid()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

ServerProcess::ServerProcess(const fs::path& dataDir, const fs::path& contentDir,
                             std::optional<std::int64_t> clockStartMs) {
    int out[2];
    if (pipe(out) != 0) return;
    std::string exe = std::string(VILLAGE_BIN_DIR) + "/village-server";
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string start = clockStartMs ? std::to_string(*clockStartMs) : std::string();
        if (clockStartMs)
            execl(exe.c_str(), exe.c_str(), "--port", "0", "--data-dir", dataDir.c_str(), "--content",
                  contentDir.c_str(), "--clock-start", start.c_str(), static_cast<char*>(nullptr));
        else
            execl(exe.c_str(), exe.c_str(), "--port", "0", "--data-dir", dataDir.c_str(), "--content",
                  contentDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // The server prints "village-server listening on HOST:PORT" once it is bound.
    std::string line;
    pollfd pfd{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&pfd, 1, 10000) > 0) {
        char buffer[256];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    auto colon = line.rfind(':');
    if (line.find("listening on") != std::string::npos && colon != std::string::npos)
        port_ = std::atoi(line.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() { Stop(); }

int ServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    port_ = -1;
    return status;
}

}  // namespace GameServer::testing
