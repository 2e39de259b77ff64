#include "server/counters/counter_store.h"

namespace GameServer {

std::int64_t CounterStore::Used(std::int64_t userId, int index, const std::string& day) {
    auto rows = db_.Query("SELECT used FROM counters WHERE user_id = ?1 AND idx = ?2 AND day = ?3",
                          {userId, std::int64_t{index}, day});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
}

bool CounterStore::Spend(std::int64_t userId, int index, const std::string& day, int allowance, int raisedBy) {
    // One statement: a row of an earlier day starts the new day at one use; a row of today
    // counts up only while uses are left, the allowance raised by today's uses of `raisedBy`.
    return db_.Execute(
               "INSERT INTO counters(user_id, idx, day, used) VALUES(?1, ?2, ?3, 1) "
               "ON CONFLICT(user_id, idx) DO UPDATE SET "
               "used = CASE WHEN day = excluded.day THEN used + 1 ELSE 1 END, day = excluded.day "
               "WHERE day <> excluded.day OR used < ?4 + COALESCE((SELECT r.used FROM counters r "
               "WHERE r.user_id = ?1 AND r.idx = ?5 AND r.day = ?3), 0)",
               {userId, std::int64_t{index}, day, std::int64_t{allowance}, std::int64_t{raisedBy}}) != 0;
}

}  // namespace GameServer
