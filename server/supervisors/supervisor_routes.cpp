/*
 * Serves the piece-ad counts of the calling account: two handlers read them and CountAd adds one,
 * each for the server day of its call. The limit comes from the settings, while PieceAdStore
 * checks and counts in a single statement.
 */
#include "server/supervisors/supervisor_routes.h"

#include <string>

#include "engine/json/json.h"
#include "server/fields.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {

void SupervisorRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", "supervisorNum", false, [this](const Call& c) { return AllUsed(c); }});
    routes.push_back({"GET", "supervisorNum/", true, [this](const Call& c) { return OneUsed(c); }});
    routes.push_back({"POST", "supervisorNum", false, [this](const Call& c) { return CountAd(c); }});
}

Response SupervisorRoutes::AllUsed(const Call& call) {
    // Made an object at once, so an account without ads today gets {} and not null.
    nlohmann::json data = nlohmann::json::object();
    for (auto [supervisor, used] : ads_.AllUsed(call.caller.userId, ServerDay(settings_, call.now)))
        data[std::to_string(supervisor)] = used;
    return Ok(std::move(data));
}

Response SupervisorRoutes::OneUsed(const Call& call) {
    if (!AllDigits(call.rest, 9)) return Error(400, kBadRequest, "supervisor");
    return Ok(ads_.Used(call.caller.userId, std::stoll(call.rest), ServerDay(settings_, call.now)));
}

Response SupervisorRoutes::CountAd(const Call& call) {
    auto supervisor = SmallNumber(call.form, "index");
    if (!supervisor) return Error(400, kBadRequest, "index");
    // An allowance of zero or less must not reach the store: the first insert for a supervisor
    // counts one ad without comparing it with the allowance.
    auto used = settings_.pieceAdsPerDay > 0 ? ads_.Count(call.caller.userId, *supervisor,
                                                          ServerDay(settings_, call.now), settings_.pieceAdsPerDay)
                                             : std::nullopt;
    // Used-up ads are answered with status 200 and the reason in "msg", unlike the 400 for a bad
    // index.
    if (!used) return {200, "application/json", nlohmann::json{{"code", 0}, {"msg", kUsedUp}, {"data", ""}}.dump()};
    return Ok(*used);
}

}  // namespace GameServer
