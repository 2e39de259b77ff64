/*
 * Keeps each account's offline moment in its accounts row, where NULL means that none is
 * registered.
 */
#include "server/time/offline_store.h"

namespace GameServer {

std::optional<std::int64_t> OfflineStore::OfflineSince(std::int64_t userId) {
    auto rows = db_.Query("SELECT offline_ms FROM accounts WHERE user_id = ?1", {userId});
    // An unknown account and a NULL column both give nothing, which keeps them apart from a stored
    // 0.
    if (rows.empty() || std::holds_alternative<std::nullptr_t>(rows[0][0])) return std::nullopt;
    return AsInt(rows[0][0]);
}

void OfflineStore::Register(std::int64_t userId, std::int64_t now) {
    // An update creates no row, so an unknown user id changes nothing.
    db_.Execute("UPDATE accounts SET offline_ms = ?2 WHERE user_id = ?1", {userId, now});
}

void OfflineStore::Clear(std::int64_t userId) {
    db_.Execute("UPDATE accounts SET offline_ms = NULL WHERE user_id = ?1", {userId});
}

}  // namespace GameServer
