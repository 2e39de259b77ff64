/*
 * Answers two requests on one path: GET tells how many uses of a counter remain today, POST spends
 * one. Both look the index up in the configured daily allowances first, so an absent or
 * unconfigured index gets a 400 before the store is touched.
 */
#include "server/counters/counter_routes.h"

#include <algorithm>

#include "engine/json/json.h"
#include "server/fields.h"
#include "server/protocol/request_auth.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {
namespace {

// Each extra contest bought by a video (counter 6) allows one more contest (counter 2) that day.
int RaisedBy(int index) { return index == 2 ? 6 : -1; }

}  // namespace

void CounterRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", "timeRecord", false, [this](const Call& c) { return CounterLeft(c); }});
    routes.push_back({"POST", "timeRecord", false, [this](const Call& c) { return CounterSpend(c); }});
}

Response CounterRoutes::CounterLeft(const Call& call) {
    auto index = SmallNumber(call.query, "index");
    auto allowance = index ? settings_.dailyAllowances.find(*index) : settings_.dailyAllowances.end();
    if (allowance == settings_.dailyAllowances.end()) return Error(400, kBadRequest, "index");
    const std::string day = ServerDay(settings_, call.now);
    auto used = counters_.Used(call.caller.userId, *index, day);
    const int raisedBy = RaisedBy(*index);
    const std::int64_t raise = raisedBy < 0 ? 0 : counters_.Used(call.caller.userId, raisedBy, day);
    // With an allowance of 3, one raise and 2 uses, 3 + 1 - 2 = 2 are left. The floor of 0 covers
    // uses above the allowance, as after the setting was lowered during the day.
    return Ok(std::max<std::int64_t>(0, allowance->second + raise - used));
}

Response CounterRoutes::CounterSpend(const Call& call) {
    auto index = SmallNumber(call.form, "index");
    auto allowance = index ? settings_.dailyAllowances.find(*index) : settings_.dailyAllowances.end();
    if (allowance == settings_.dailyAllowances.end()) return Error(400, kBadRequest, "index");
    // The allowance is tested here because Spend's insert does not test it: the first use of a
    // counter, or of a new day, would succeed even with an allowance of 0.
    bool spent = allowance->second > 0 && counters_.Spend(call.caller.userId, *index, ServerDay(settings_, call.now),
                                                          allowance->second, RaisedBy(*index));
    if (!spent) return {200, "application/json", nlohmann::json{{"code", 0}, {"msg", kUsedUp}, {"data", ""}}.dump()};
    return Ok(MakeSpendToken(cipher_, call.caller.deviceId, *index));
}

}  // namespace GameServer
