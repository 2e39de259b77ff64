/*
 * Builds one object per domain from the same context and hands them over as owning pointers to the
 * common Domain base. MakeDomains calls no AddRoutes itself; that is a separate step on the
 * finished objects, which reach the database and settings through the context they were built
 * from.
 */
#include "server/account/account_routes.h"
#include "server/arena/arena_routes.h"
#include "server/charm_city/season_routes.h"
#include "server/counters/counter_routes.h"
#include "server/domain.h"
#include "server/ecom/live_routes.h"
#include "server/friends/friend_routes.h"
#include "server/friends/tower_routes.h"
#include "server/live/anchor_routes.h"
#include "server/statistics/statistics_routes.h"
#include "server/supervisors/supervisor_routes.h"
#include "server/time/time_routes.h"

namespace GameServer {

std::vector<std::unique_ptr<Domain>> MakeDomains(const DomainContext& context) {
    std::vector<std::unique_ptr<Domain>> domains;
    // The vector keeps the order of these calls, so moving a line changes which domain's routes
    // come first in matching.
    domains.push_back(std::make_unique<TimeRoutes>(context));
    domains.push_back(std::make_unique<AccountRoutes>(context));
    domains.push_back(std::make_unique<CounterRoutes>(context));
    domains.push_back(std::make_unique<StatisticsRoutes>(context));
    domains.push_back(std::make_unique<SupervisorRoutes>(context));
    domains.push_back(std::make_unique<FriendRoutes>(context));
    domains.push_back(std::make_unique<TowerRoutes>(context));
    domains.push_back(std::make_unique<SeasonRoutes>(context));
    domains.push_back(std::make_unique<ArenaRoutes>(context));
    domains.push_back(std::make_unique<LiveRoutes>(context));
    domains.push_back(std::make_unique<AnchorRoutes>(context));
    // A new domain joins here, one line each.
    return domains;
}

}  // namespace GameServer
