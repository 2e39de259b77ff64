#pragma once
// The game server's request handling, independent of the transport: the HTTP layer (http_server.h)
// wraps it, and tests call Handle() in-process. Every request under "/api/v1/" names its device
// through the "token" header; POST and PUT prove their body with the "sign" header. This proves the
// caller, parses the request and dispatches it, under one lock, to the routes of the domains.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/crypto/text_cipher.h"
#include "server/account/account_store.h"
#include "server/database.h"
#include "server/domain.h"
#include "server/fields.h"
#include "server/route.h"
#include "server/server_settings.h"
#include "server/server_time.h"

namespace GameServer {

class GameService {
public:
    GameService(Database db, ServerSettings settings, engine::crypto::TextCipher cipher,
                ServerClock clock = SystemNowMs);
    ~GameService();

    // Thread-safe: the HTTP layer calls it from its worker threads.
    Response Handle(const Request& request);
    // "adConfig.json": the ad switches of the settings, for everyone.
    Response AdConfig() const;

    // Every route of every domain, in the order they are matched.
    const RouteTable& Routes() const { return routes_; }

    // The server day ("YYYY-MM-DD") of a moment, in the settings' time zone.
    std::string DayOf(std::int64_t ms) const { return ServerDay(settings_, ms); }
    const ServerSettings& Settings() const { return settings_; }
    // What the posts left behind (owner's queries and tests).
    std::int64_t HeartBeats(const std::string& deviceId);
    std::int64_t StatisticCount(const std::string& kind, int item);
    // A read of the database for the owner and tests: while the server runs the file is its
    // alone (a second connection is refused), so reads go through here, under the lock.
    std::vector<Database::Row> Query(std::string_view sql, const std::vector<Database::Value>& params = {});

private:
    Caller Identify(const std::string& deviceId, std::int64_t now);

    struct KnownAccount {
        std::int64_t userId = 0;
        std::int64_t lastSeenWritten = 0;
    };

    std::mutex mutex_;
    Database db_;
    ServerSettings settings_;
    engine::crypto::TextCipher cipher_;
    ServerClock clock_;
    AccountStore accounts_{db_};
    // Devices seen since start: most requests then need no write to know their caller.
    std::unordered_map<std::string, KnownAccount> known_;
    std::vector<std::unique_ptr<Domain>> domains_;
    RouteTable routes_;
};

}  // namespace GameServer
