/*
 * Turns one request into one reply. Handle checks the token and, for POST and PUT, the sign, then
 * separates path from fields and picks a route; only after that does it take mutex_, under which
 * the account is identified and the route's handler runs. The route table is filled in the
 * constructor and only read later, so matching needs no lock.
 */
#include "server/game_service.h"

#include <iostream>

#include "engine/json/json.h"
#include "server/protocol/request_auth.h"
#include "server/reply.h"
#include "server/statistics/statistics_store.h"

namespace GameServer {

GameService::GameService(Database db, ServerSettings settings, engine::crypto::TextCipher cipher, ServerClock clock)
    : db_(std::move(db)), settings_(std::move(settings)), cipher_(std::move(cipher)), clock_(std::move(clock)) {
    // Built from the members, since the parameters have been moved from and domains may keep
    // references. db_, settings_ and cipher_ are declared before domains_, so they are destroyed
    // after it.
    domains_ = MakeDomains({db_, settings_, cipher_});
    for (auto& domain : domains_) domain->AddRoutes(routes_);
}

GameService::~GameService() = default;

Response GameService::AdConfig() const { return Ok(nlohmann::json{{"switches", settings_.adSwitches}}); }

Response GameService::Handle(const Request& request) {
    // Identity first: nothing about the server is answered to an unproven caller.
    if (request.token.empty()) return Error(401, kAuthFailed, "missing token");
    auto identity = ReadToken(cipher_, request.token);
    if (!identity) return Error(401, kAuthFailed, "bad token");
    bool hasBody = request.method == "POST" || request.method == "PUT";
    if (hasBody) {
        if (!request.hasSign) return Error(401, kAuthFailed, "missing sign");
        // The sign is checked against the body exactly as received, together with the token and
        // the random string read from it, so the body must not be altered before this point.
        if (!SignMatches(MakeSign(request.token, request.body, identity->randomString), request.sign))
            return Error(401, kAuthFailed, "bad sign");
    }

    std::string path = request.target;
    Fields query;
    if (auto q = path.find('?'); q != std::string::npos) {
        // The view points into path, so the fields are parsed before path is cut: "tower/self?a=1"
        // yields "a=1" and then "tower/self".
        query = ParseForm(std::string_view(path).substr(q + 1));
        path.resize(q);
    }
    // The game posts URL-encoded forms; other bodies (the offline clear's "0") carry no fields.
    Fields form;
    if (request.method == "POST" && request.contentType.find("multipart/") == std::string::npos)
        form = ParseForm(request.body);

    const Route* route = nullptr;
    // Tells a known path with the wrong method (405) from an unknown path (404). The search goes
    // on after a method mismatch, so two routes may share a path.
    bool pathKnown = false;
    for (const auto& r : routes_) {
        bool matches = r.prefix ? path.starts_with(r.path) : path == r.path;
        if (!matches) continue;
        pathKnown = true;
        if (request.method == r.method) {
            route = &r;
            break;
        }
    }
    if (!route)
        return pathKnown ? Error(405, kNoSuchAddress, request.method + " " + path) : Error(404, kNoSuchAddress, path);

    std::lock_guard lock(mutex_);
    try {
        Call call;
        call.now = clock_();
        call.caller = Identify(identity->deviceId, call.now);
        call.query = std::move(query);
        call.form = std::move(form);
        call.body = request.body;
        // For a prefix route this is what follows the prefix; for an exact one substr starts at
        // the end and gives an empty string.
        call.rest = path.substr(route->prefix ? route->path.size() : path.size());
        return route->handle(call);
    } catch (const std::exception& e) {
        return Error(500, kServerFault, e.what());
    }
}

Caller GameService::Identify(const std::string& deviceId, std::int64_t now) {
    constexpr std::int64_t kLastSeenStep = 60 * 1000;
    if (auto it = known_.find(deviceId); it != known_.end()) {
        auto& known = it->second;
        // At 59,999 ms since the last write nothing happens, at 60,000 the time is written again.
        // A clock set back also triggers a write; otherwise updates would pause until it caught
        // up.
        if (now - known.lastSeenWritten >= kLastSeenStep || now < known.lastSeenWritten) {
            // Bookkeeping only: a full disk must not turn a read into a 500. The next try comes
            // a step later, like a written one.
            known.lastSeenWritten = now;
            try {
                accounts_.SetLastSeen(known.userId, now);
            } catch (const std::exception& e) {
                std::cerr << "village-server: last seen of account " << known.userId << " not written: " << e.what()
                          << "\n";
            }
        }
        return {known.userId, deviceId};
    }
    // If this throws, the device is not remembered and its next request tries again.
    std::int64_t userId = accounts_.Open(deviceId, now);
    known_[deviceId] = {userId, now};
    return {userId, deviceId};
}

// This and the two reads below lock mutex_ themselves, so a route handler, which already runs
// under it, must not call them: the mutex is not recursive.
std::int64_t GameService::HeartBeats(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    return accounts_.HeartBeats(deviceId);
}

std::int64_t GameService::StatisticCount(const std::string& kind, int item) {
    std::lock_guard lock(mutex_);
    return StatisticsStore(db_).Total(kind, item);
}

std::vector<Database::Row> GameService::Query(std::string_view sql, const std::vector<Database::Value>& params) {
    std::lock_guard lock(mutex_);
    return db_.Query(sql, params);
}

}  // namespace GameServer
