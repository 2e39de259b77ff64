#pragma once
// Shared pieces of the server tests: the game's cipher key, temporary folders, and the real
// village-server started as a child process on a free loopback port.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/crypto/text_cipher.h"

namespace GameServer::testing {

// The server's clock in the tests: milliseconds, starting at 10:00 on a server at UTC+8.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMorning = 1798336800 * kSecond;
// Two players' devices.
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";
constexpr const char* kOtherDevice = "fedcba9876543210fedcba9876543210";

// The cipher of the game's content settings (the same key the server reads).
engine::crypto::TextCipher GameCipher();
std::string GameKeyText();

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// village-server from VILLAGE_BIN_DIR with --port 0 and the given folders.
class ServerProcess {
public:
    // `clockStartMs`: the server's clock starts there and runs on (the machine's clock when none).
    ServerProcess(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                  std::optional<std::int64_t> clockStartMs = std::nullopt);
    ~ServerProcess();
    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string Api() const { return Base() + "api/v1/"; }
    // SIGTERM and wait; answers the exit status.
    int Stop();

private:
    pid_t pid_ = -1;
    int port_ = -1;
};

}  // namespace GameServer::testing
