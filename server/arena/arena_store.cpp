/*
 * Stores and reads duel records through one SQL statement per method, with nothing kept in memory
 * between calls. The row id that Newest puts in a record is the one TakeRevenge takes back, and
 * the flag TakeRevenge sets comes out as `revenge` in the next Newest.
 */
#include "server/arena/arena_store.h"

namespace GameServer {

void ArenaStore::Add(std::int64_t season, std::int64_t userId, const DuelRecord& r) {
    // The table gives the row its id: r.id is not among the columns, so whatever the caller left
    // there is ignored.
    db_.Execute(
        "INSERT INTO arena_records(season_id, user_id, other_id, passive, victory, change, revenge, time_ms) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        {season, userId, r.otherId, std::int64_t{r.passive}, std::int64_t{r.victory}, std::int64_t{r.change},
         std::int64_t{r.revenge}, r.timeMs});
}

std::vector<DuelRecord> ArenaStore::Newest(std::int64_t season, std::int64_t userId, int count) {
    std::vector<DuelRecord> out;
    for (const auto& row :
         db_.Query("SELECT id, other_id, passive, victory, change, revenge, time_ms FROM arena_records "
                   "WHERE user_id = ?1 AND season_id = ?2 ORDER BY id DESC LIMIT ?3",
                   {userId, season, std::int64_t{count}}))
        out.push_back({AsInt(row[0]), AsInt(row[1]), AsInt(row[2]) == 1, AsInt(row[3]) == 1,
                       static_cast<int>(AsInt(row[4])), AsInt(row[5]) == 1, AsInt(row[6])});
    return out;
}

std::optional<std::int64_t> ArenaStore::TakeRevenge(std::int64_t season, std::int64_t userId, std::int64_t recordId) {
    // One statement: a second revenge on the same record, or one on another's record, changes nothing.
    auto rows = db_.Query(
        "UPDATE arena_records SET revenge = 1 WHERE id = ?1 AND user_id = ?2 AND season_id = ?3 "
        "AND passive = 1 AND victory = 1 AND revenge = 0 RETURNING other_id",
        {recordId, userId, season});
    // No row back means that one of the conditions failed, without telling which; the record is
    // then unchanged.
    if (rows.empty()) return std::nullopt;
    return AsInt(rows[0][0]);
}

}  // namespace GameServer
