/*
 * Serves one address under three methods, each a single LiveStore call keyed by the caller's id
 * and the text of the server day. The LiveDay that comes back goes through Reply, which turns the
 * stored counts into lives left and seconds to wait. No job runs at midnight: the day text
 * changes, and the store treats a row with another day as a fresh one.
 */
#include "server/ecom/live_routes.h"

#include <algorithm>
#include <cstdio>

#include "engine/json/json.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {

namespace {

constexpr const char* kRemainingAddress = "ecomLive/remaining";

// Seconds from `now` to the next midnight of the server's day.
std::int64_t SecondsToNextDay(const ServerSettings& settings, std::int64_t now) {
    int h = 0, m = 0, s = 0;
    // At 23:59:30 this gives 86400 - 86370 = 30, and at midnight itself the full 86400. The floor
    // of 1 keeps the wait positive even for a seconds field of 60.
    std::sscanf(FormatServerTime(settings, now, "%H:%M:%S").c_str(), "%d:%d:%d", &h, &m, &s);
    return std::max<std::int64_t>(1, 86400 - (h * 3600 + m * 60 + s));
}

Response UsedUp() {
    return {200, "application/json", nlohmann::json{{"code", 0}, {"msg", kUsedUp}, {"data", ""}}.dump()};
}

}  // namespace

void LiveRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", kRemainingAddress, false, [this](const Call& c) { return Left(c); }});
    routes.push_back({"POST", kRemainingAddress, false, [this](const Call& c) { return Spend(c); }});
    routes.push_back({"PUT", kRemainingAddress, false, [this](const Call& c) { return Refill(c); }});
}

nlohmann::json LiveRoutes::Reply(const LiveDay& day, std::int64_t now) const {
    // With 5 lives per day, 1 added and 4 used, 2 are left. The floor of 0 matters when
    // livesPerDay is lowered during a day: 3 + 0 - 5 answers 0.
    const std::int64_t left = std::max<std::int64_t>(0, settings_.livesPerDay + day.added - day.used);
    return {{"times", left}, {"next", day.used > 0 ? SecondsToNextDay(settings_, now) : 0}};
}

Response LiveRoutes::Left(const Call& call) {
    return Ok(Reply(lives_.Day(call.caller.userId, ServerDay(settings_, call.now)), call.now));
}

Response LiveRoutes::Spend(const Call& call) {
    auto day = lives_.Spend(call.caller.userId, ServerDay(settings_, call.now), settings_.livesPerDay);
    return day ? Ok(Reply(*day, call.now)) : UsedUp();
}

Response LiveRoutes::Refill(const Call& call) {
    auto day = lives_.Refill(call.caller.userId, ServerDay(settings_, call.now), settings_.liveRefillsPerDay);
    return day ? Ok(Reply(*day, call.now)) : UsedUp();
}

}  // namespace GameServer
