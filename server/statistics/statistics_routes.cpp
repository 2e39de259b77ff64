/*
 * Registers one POST route per statistics kind and counts each accepted report under the server
 * day of its call.
 */
#include "server/statistics/statistics_routes.h"

#include "server/fields.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {

void StatisticsRoutes::AddRoutes(RouteTable& routes) {
    for (const char* kind : {"ads", "module", "guide"}) {
        // The handler copies the pointer kind, which stays valid because it names a string
        // literal.
        routes.push_back({"POST", std::string("statistics/") + kind + "/", true,
                          [this, kind](const Call& c) { return Statistic(kind, c); }});
    }
}

Response StatisticsRoutes::Statistic(const std::string& kind, const Call& call) {
    const std::string& item = call.rest;
    // The limit of 9 keeps std::stoi in range: 999999999 still fits a 32-bit int.
    if (!AllDigits(item, 9)) return Error(400, kBadRequest, "statistics id");
    statistics_.Count(kind, std::stoi(item), ServerDay(settings_, call.now));
    return Ok(nullptr);
}

}  // namespace GameServer
