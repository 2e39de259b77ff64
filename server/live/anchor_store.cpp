/*
 * Keeps one row per account in live_anchors, so the latest upload is the one read back.
 */
#include "server/live/anchor_store.h"

namespace GameServer {

void AnchorStore::Set(std::int64_t userId, int avatarId) {
    // The upsert needs a unique key on user_id; without one the conflict clause is an SQL error.
    db_.Query(
        "INSERT INTO live_anchors(user_id, avatar_id) VALUES(?1, ?2) "
        "ON CONFLICT(user_id) DO UPDATE SET avatar_id = excluded.avatar_id",
        {userId, std::int64_t{avatarId}});
}

std::optional<int> AnchorStore::Find(std::int64_t userId) {
    auto rows = db_.Query("SELECT avatar_id FROM live_anchors WHERE user_id = ?1", {userId});
    if (rows.empty()) return std::nullopt;
    return static_cast<int>(AsInt(rows[0].at(0)));
}

}  // namespace GameServer
