// Fuzz target: the game server's request handling (GameService::Handle), called as the HTTP layer
// calls it. Byte 0 picks the method and the device, or with its high bit set sends the first line
// of the rest as a raw token; byte 1 picks the content type; the rest is "target\nbody". Every
// other request carries a valid token and sign, so that each route's handler sees the fuzzed
// query, form or JSON body. The server runs on an in-memory database with its debug clock on and
// a clock that steps 7.9 s per input, so that days and seasons turn over during a run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "server/game_service.h"
#include "server/protocol/request_auth.h"

namespace {

constexpr std::int64_t kStartMs = 1767225600000;  // a fixed moment: runs replay exactly
constexpr std::int64_t kStepMs = 7900;
constexpr const char* kDevices[] = {"a0000000000000000000000000000001", "b0000000000000000000000000000002",
                                    "c0000000000000000000000000000003"};
constexpr const char* kMethods[] = {"GET", "POST", "PUT", "DELETE"};
constexpr const char* kTypes[] = {"application/x-www-form-urlencoded", "application/json",
                                  "multipart/form-data; boundary=x", "multipart/form-data", ""};

std::int64_t gNow = kStartMs;

const engine::crypto::TextCipher& Cipher() {
    static const engine::crypto::TextCipher cipher = [] {
        auto key = GameServer::LoadCipherKeyText(std::string(VILLAGE_SOURCE_CONTENT_DIR) + "/Settings/security.json");
        if (!key) std::abort();
        return engine::crypto::TextCipher(*key);
    }();
    return cipher;
}

GameServer::GameService& Service() {
    static GameServer::GameService* service = [] {
        engine::Log::SetEcho(false, false);
        std::string error;
        auto db = GameServer::Database::Open(":memory:", &error);
        if (!db) std::abort();
        GameServer::ServerSettings settings;
        settings.charmCity.debugClock = true;
        return new GameServer::GameService(std::move(*db), settings, Cipher(), [] { return gNow += kStepMs; });
    }();
    return *service;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t pick = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

    GameServer::Request request;
    request.method = kMethods[pick & 3];
    request.contentType = kTypes[data[1] % std::size(kTypes)];
    std::string_view rawToken;
    if (pick & 0x80) {
        auto line = rest.find('\n');
        rawToken = rest.substr(0, line);
        rest = line == std::string_view::npos ? std::string_view{} : rest.substr(line + 1);
    }
    auto line = rest.find('\n');
    request.target = std::string(rest.substr(0, line));
    if (line != std::string_view::npos) request.body = std::string(rest.substr(line + 1));

    const bool signs = request.method != "GET";
    const auto auth = GameServer::MakeRequestAuth(Cipher(), kDevices[(pick >> 2) % std::size(kDevices)], request.body,
                                                  signs, "abcdefghijklmnop");
    request.token = rawToken.empty() ? auth.token : std::string(rawToken);
    request.sign = auth.sign;
    request.hasSign = signs && !(pick & 0x40);
    Service().Handle(request);
    engine::Log::PumpMainThread();  // the log keeps lines for the main thread until they are taken
    return 0;
}
