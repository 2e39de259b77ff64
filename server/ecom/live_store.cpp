#include "server/ecom/live_store.h"

namespace GameServer {

namespace {

LiveDay FromRow(const Database::Row& row) { return {AsInt(row.at(0)), AsInt(row.at(1))}; }

}  // namespace

LiveDay LiveStore::Day(std::int64_t userId, const std::string& day) {
    auto rows = db_.Query("SELECT used, added FROM ecom_lives WHERE user_id = ?1 AND day = ?2", {userId, day});
    return rows.empty() ? LiveDay{} : FromRow(rows[0]);
}

std::optional<LiveDay> LiveStore::Spend(std::int64_t userId, const std::string& day, int allowance) {
    // One statement: a row of an earlier day starts the new day with one life spent and none given
    // back; a row of today counts up only while lives are left. No row comes back otherwise.
    auto rows = db_.Query(
        "INSERT INTO ecom_lives(user_id, day, used, added) SELECT ?1, ?2, 1, 0 WHERE ?3 > 0 "
        "ON CONFLICT(user_id) DO UPDATE SET "
        "used = CASE WHEN day = excluded.day THEN used + 1 ELSE 1 END, "
        "added = CASE WHEN day = excluded.day THEN added ELSE 0 END, "
        "day = excluded.day "
        "WHERE day <> excluded.day OR used < ?3 + added "
        "RETURNING used, added",
        {userId, day, std::int64_t{allowance}});
    if (rows.empty()) return std::nullopt;
    return FromRow(rows[0]);
}

std::optional<LiveDay> LiveStore::Refill(std::int64_t userId, const std::string& day, int refills) {
    auto rows = db_.Query(
        "INSERT INTO ecom_lives(user_id, day, used, added) SELECT ?1, ?2, 0, 1 WHERE ?3 > 0 "
        "ON CONFLICT(user_id) DO UPDATE SET "
        "added = CASE WHEN day = excluded.day THEN added + 1 ELSE 1 END, "
        "used = CASE WHEN day = excluded.day THEN used ELSE 0 END, "
        "day = excluded.day "
        "WHERE day <> excluded.day OR added < ?3 "
        "RETURNING used, added",
        {userId, day, std::int64_t{refills}});
    if (rows.empty()) return std::nullopt;
    return FromRow(rows[0]);
}

}  // namespace GameServer
