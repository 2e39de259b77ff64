/*
 * Keeps an in-memory ranking per season: a counted order of keys for places, and a map of
 * integrals that finds a user's present key. Load fills a season once; after that Set and Join
 * must be told of later changes, or places drift from the table.
 */
#include "server/charm_city/season_order.h"

namespace GameServer {

void SeasonOrder::Load(Database& db, std::int64_t season) {
    if (seasons_.contains(season)) return;
    Season& s = seasons_[season];
    for (const auto& row :
         db.Query("SELECT user_id, integral FROM charm_participants WHERE season_id = ?1", {season})) {
        s.integrals[AsInt(row[0])] = AsInt(row[1]);
        s.order.Insert({-AsInt(row[1]), AsInt(row[0])});
    }
}

void SeasonOrder::Set(std::int64_t season, std::int64_t userId, std::int64_t integral) {
    auto found = seasons_.find(season);
    if (found == seasons_.end()) return;
    Season& s = found->second;
    auto [it, added] = s.integrals.try_emplace(userId, integral);
    if (!added) {
        if (it->second == integral) return;
        // The old key can only be built from the old integral, so it is erased before the map is
        // overwritten.
        s.order.Erase({-it->second, userId});
        it->second = integral;
    }
    s.order.Insert({-integral, userId});
}

void SeasonOrder::Join(std::int64_t season, std::int64_t userId) {
    auto found = seasons_.find(season);
    if (found == seasons_.end() || found->second.integrals.contains(userId)) return;
    found->second.integrals[userId] = 0;
    found->second.order.Insert({0, userId});
}

std::int64_t SeasonOrder::Place(Database& db, std::int64_t season, std::int64_t userId, std::int64_t integral) {
    Load(db, season);
    // With {-50, 7}, {-50, 9} and {-30, 2} in the order, user 9 has one key before it and gets
    // place 2.
    return static_cast<std::int64_t>(seasons_[season].order.Before({-integral, userId})) + 1;
}

}  // namespace GameServer
