/*
 * Brings the server up inside the constructor, step by step: folder, settings, key, database,
 * service, HTTP face, port and thread. The first step that fails leaves its reason in error_ and
 * returns with port_ at -1, so callers must ask Started() before using Base().
 */
#include "app/autoplay/local_server.h"

#include "engine/crypto/text_cipher.h"
#include "engine/io/file.h"
#include "server/database.h"
#include "server/game_service.h"
#include "server/http_server.h"
#include "server/protocol/request_auth.h"
#include "server/server_settings.h"
#include "server/update_folder.h"

namespace Autoplay {

LocalServer::LocalServer(const std::filesystem::path& dataDir, const std::filesystem::path& buildRoot,
                         const std::atomic<std::int64_t>& now) {
    if (!engine::file::CreateDirectories(dataDir)) {
        error_ = "cannot create " + dataDir.string();
        return;
    }
    auto settings = GameServer::LoadOrCreateSettings(dataDir, &error_);
    if (!settings) return;
    const auto keyFile = settings->cipherKeyFile.empty() ? buildRoot / "content" / "Settings" / "security.json"
                                                         : dataDir / settings->cipherKeyFile;
    auto keyText = GameServer::LoadCipherKeyText(keyFile.string());
    if (!keyText) {
        error_ = "no usable \"cipherKey\" in " + keyFile.string();
        return;
    }
    auto db = GameServer::Database::Open(dataDir / "village-server.db", &error_);
    if (!db) return;
    // The service reads now through a reference on each call, so the atomic must outlive this
    // object.
    service_ = std::make_unique<GameServer::GameService>(
        std::move(*db), std::move(*settings), engine::crypto::TextCipher(*keyText), [&now] { return now.load(); });
    http_ = std::make_unique<GameServer::HttpServer>(
        *service_, GameServer::UpdateFolder(buildRoot / "content" / "StreamingAssets" / "Bundles"));
    // Port 0 lets the system pick a free one, which Bind returns.
    const int port = http_->Bind("127.0.0.1", 0);
    if (port <= 0) {
        error_ = "cannot listen on loopback";
        return;
    }
    thread_ = std::thread([this] { http_->Run(); });
    port_ = port;
}

LocalServer::~LocalServer() {
    // Stop has to come before join, which waits for Run to return; after a failed Bind there is an
    // http_ but no thread.
    if (http_) http_->Stop();
    if (thread_.joinable()) thread_.join();
}

std::string LocalServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::int64_t LocalServer::StatisticCount(const std::string& kind, int item) const {
    return service_ ? service_->StatisticCount(kind, item) : 0;
}

}  // namespace Autoplay
