/*
 * Answers with the server's clock and keeps the calling account's offline moment. POST stores the
 * time of the call, GET returns the seconds passed since then, and PUT clears it. GET leaves the
 * moment stored, so repeated reads keep growing until a PUT.
 */
#include "server/time/time_routes.h"

#include <algorithm>

#include "engine/json/json.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {

void TimeRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", "serverTime", false, [this](const Call& c) { return ServerTime(c); }});
    routes.push_back({"GET", "offline", false, [this](const Call& c) { return OfflineGet(c); }});
    routes.push_back({"POST", "offline", false, [this](const Call& c) { return OfflineSet(c); }});
    routes.push_back({"PUT", "offline", false, [this](const Call& c) { return OfflineClear(c); }});
}

Response TimeRoutes::ServerTime(const Call& call) {
    // Milliseconds: the game reads the first ten digits as Unix seconds.
    return Ok(
        nlohmann::json{{"time", FormatServerTime(settings_, call.now, "%Y-%m-%d %H:%M:%S")}, {"timestamp", call.now}});
}

Response TimeRoutes::OfflineGet(const Call& call) {
    std::int64_t seconds = 0;
    // Part seconds are dropped: 5999 ms gives 5. The floor of 0 covers a clock that was set back
    // after the moment was registered.
    if (auto since = offline_.OfflineSince(call.caller.userId))
        seconds = std::max<std::int64_t>(0, (call.now - *since) / 1000);
    return Ok(seconds);
}

Response TimeRoutes::OfflineSet(const Call& call) {
    // Stores call.now, the same time source OfflineGet subtracts from; a second POST replaces the
    // first moment.
    offline_.Register(call.caller.userId, call.now);
    return Ok(nullptr);
}

Response TimeRoutes::OfflineClear(const Call& call) {
    offline_.Clear(call.caller.userId);
    return Ok(nullptr);
}

}  // namespace GameServer
