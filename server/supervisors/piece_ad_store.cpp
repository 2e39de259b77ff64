#include "server/supervisors/piece_ad_store.h"

namespace GameServer {

std::map<std::int64_t, std::int64_t> PieceAdStore::AllUsed(std::int64_t userId, const std::string& day) {
    std::map<std::int64_t, std::int64_t> used;
    for (const auto& row :
         db_.Query("SELECT supervisor, used FROM supervisor_ads WHERE user_id = ?1 AND day = ?2", {userId, day}))
        used[AsInt(row[0])] = AsInt(row[1]);
    return used;
}

std::int64_t PieceAdStore::Used(std::int64_t userId, std::int64_t supervisor, const std::string& day) {
    auto rows = db_.Query("SELECT used FROM supervisor_ads WHERE user_id = ?1 AND supervisor = ?2 AND day = ?3",
                          {userId, supervisor, day});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
}

std::optional<std::int64_t> PieceAdStore::Count(std::int64_t userId, std::int64_t supervisor, const std::string& day,
                                                int allowance) {
    // One statement: a row of an earlier day starts the new day at one ad; a row of today counts
    // up only while ads are left. No row comes back when the day's ads were used up.
    auto rows = db_.Query(
        "INSERT INTO supervisor_ads(user_id, supervisor, day, used) VALUES(?1, ?2, ?3, 1) "
        "ON CONFLICT(user_id, supervisor) DO UPDATE SET "
        "used = CASE WHEN day = excluded.day THEN used + 1 ELSE 1 END, day = excluded.day "
        "WHERE day <> excluded.day OR used < ?4 "
        "RETURNING used",
        {userId, supervisor, day, std::int64_t{allowance}});
    if (rows.empty()) return std::nullopt;
    return AsInt(rows[0][0]);
}

}  // namespace GameServer
