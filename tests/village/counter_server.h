#pragma once
// The game server's own handling of once-per-day counters, served in-process to the village's
// statue requests (GET of the uses left, POST of a spend), with a switch for a failing network
// one for a garbled reply, and its clock to set.
#include <memory>
#include <optional>
#include <string>

#include "engine/net/form.h"
#include "framework/encrypt_tool.h"
#include "server/game_service.h"
#include "server/protocol/request_auth.h"
#include "tests/player/server_answers.h"
#include "tests/server/server_support.h"

namespace Game::testing {

class CounterServer {
public:
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

    CounterServer() {
        std::string error;
        auto db = GameServer::Database::Open(dir_.Path() / "server.db", &error);
        if (db)
            service_ =
                std::make_unique<GameServer::GameService>(std::move(*db), GameServer::ServerSettings{}, cipher_,
                                                          [this] { return nowMs ? nowMs : GameServer::SystemNowMs(); });
        Framework::EncryptTool::SetDeviceIdSource([] { return std::string(kDevice); });
        // The counters' requests (the uses left, a spend); the rest goes on to the client.
        AnswerFirst([this](const ServerPort::Request& request, ServerPort::Reply& reply) {
            if (!request.address.starts_with("timeRecord")) return false;
            if (request.method == "GET") ++gets;
            reply(Reply(Handle(request.method, request.address,
                               request.form ? engine::net::EncodeForm(*request.form) : std::string())));
            return true;
        });
    }
    bool Ready() const { return service_ != nullptr; }

    GameServer::Response Handle(const std::string& method, const std::string& target, const std::string& body) {
        GameServer::Request r;
        r.method = method;
        r.target = target;
        r.body = body;
        const bool signs = method != "GET";
        auto auth = GameServer::MakeRequestAuth(cipher_, kDevice, body, signs);
        r.token = auth.token;
        r.sign = auth.sign;
        r.hasSign = signs;
        r.contentType = "application/x-www-form-urlencoded";
        return service_->Handle(r);
    }
    // Spends one use of a counter directly (another session of the same day).
    void Spend(int index) { Handle("POST", "timeRecord", engine::net::EncodeForm({{"index", std::to_string(index)}})); }
    std::string SpendToken(int index) { return GameServer::MakeSpendToken(cipher_, kDevice, index); }

    int gets = 0;
    std::int64_t nowMs = 0;  // the server's clock; 0: the real one
    bool serverDown = false;
    bool garbled = false;

private:
    std::optional<std::string> Reply(const GameServer::Response& r) {
        if (serverDown) return std::nullopt;
        if (garbled) return std::string("<html>gateway</html>");
        return r.status == 200 ? std::optional<std::string>(r.body) : std::nullopt;
    }

    GameServer::testing::TempDir dir_;
    engine::crypto::TextCipher cipher_ = GameServer::testing::GameCipher();
    std::unique_ptr<GameServer::GameService> service_;
};

}  // namespace Game::testing
