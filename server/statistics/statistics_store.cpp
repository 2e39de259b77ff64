/*
 * Keeps one row per kind, item and day, and adds up the days for a total.
 */
#include "server/statistics/statistics_store.h"

namespace GameServer {

void StatisticsStore::Count(const std::string& kind, int item, const std::string& day) {
    // Insert and increment are one statement: the first report of a day stores 1, the second meets
    // the conflict and makes it 2.
    db_.Execute(
        "INSERT INTO statistics(kind, item, day, count) VALUES(?1, ?2, ?3, 1) "
        "ON CONFLICT(kind, item, day) DO UPDATE SET count = count + 1",
        {kind, std::int64_t{item}, day});
}

std::int64_t StatisticsStore::Total(const std::string& kind, int item) {
    auto rows =
        db_.Query("SELECT SUM(count) FROM statistics WHERE kind = ?1 AND item = ?2", {kind, std::int64_t{item}});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
}

}  // namespace GameServer
