/*
 * Holds the SQL for friendships and for the applications that lead to them. A friendship is two
 * rows, one per direction, written together by Befriend and removed together by Unfriend; the
 * other methods rely on that pairing. An application is one directed row from sender to receiver,
 * which ends when it is taken back out by a refusal or cleared by Befriend. Row counts from
 * Execute tell the callers whether a write took effect.
 */
#include "server/friends/friend_store.h"

namespace GameServer {

bool FriendStore::AccountExists(std::int64_t userId) {
    return !db_.Query("SELECT 1 FROM accounts WHERE user_id = ?1", {userId}).empty();
}

bool FriendStore::AreFriends(std::int64_t a, std::int64_t b) {
    // One direction is enough to look at, because both rows exist or neither does.
    return !db_.Query("SELECT 1 FROM friendships WHERE user_id = ?1 AND friend_id = ?2", {a, b}).empty();
}

std::vector<FriendRow> FriendStore::Friends(std::int64_t userId) {
    // The LEFT JOIN keeps friends without a towers row, with zeros in the tower columns; a friend
    // without an account is left out by the inner join. The friend id breaks ties in since_ms, so
    // the order is stable.
    auto rows = db_.Query(
        "SELECT a.user_id, a.nickname, COALESCE(t.floor, 0), COALESCE(t.next_now, 0), COALESCE(t.next_max, 0), "
        "COALESCE(t.avatar, 0) FROM friendships f JOIN accounts a ON a.user_id = f.friend_id "
        "LEFT JOIN towers t ON t.user_id = f.friend_id WHERE f.user_id = ?1 ORDER BY f.since_ms, f.friend_id",
        {userId});
    std::vector<FriendRow> out;
    for (const auto& r : rows)
        out.push_back({AsInt(r[0]), AsText(r[1]), static_cast<int>(AsInt(r[2])), static_cast<int>(AsInt(r[3])),
                       static_cast<int>(AsInt(r[4])), static_cast<int>(AsInt(r[5]))});
    return out;
}

FriendStore::Applied FriendStore::Apply(std::int64_t from, std::int64_t to, const std::string& remark,
                                        std::int64_t now) {
    // Gives this case its own result; the insert repeats the condition, so it also holds at the
    // moment of writing.
    if (AreFriends(from, to)) return Applied::AlreadyFriends;
    // The key keeps one application per pair and direction.
    const int stored = db_.Execute(
        "INSERT OR IGNORE INTO friend_applications(from_id, to_id, remark, created_ms) "
        "SELECT ?1, ?2, ?3, ?4 WHERE NOT EXISTS(SELECT 1 FROM friendships WHERE user_id = ?1 AND friend_id = ?2)",
        {from, to, remark, now});
    // 0 means the row was ignored because the same pair and direction is already there. The first
    // remark and time then stay. An application the other way round is a different row and does
    // not block this one.
    return stored ? Applied::Stored : Applied::AlreadyApplied;
}

bool FriendStore::HasApplications(std::int64_t to) {
    return !db_.Query("SELECT 1 FROM friend_applications WHERE to_id = ?1 LIMIT 1", {to}).empty();
}

bool FriendStore::HasApplication(std::int64_t from, std::int64_t to) {
    return !db_.Query("SELECT 1 FROM friend_applications WHERE from_id = ?1 AND to_id = ?2", {from, to}).empty();
}

std::vector<Application> FriendStore::Applications(std::int64_t to) {
    // Oldest first, with the sender's id settling equal times. The avatar falls back to 0 for a
    // sender without a towers row.
    auto rows = db_.Query(
        "SELECT p.from_id, a.nickname, p.remark, COALESCE(t.avatar, 0) FROM friend_applications p "
        "JOIN accounts a ON a.user_id = p.from_id LEFT JOIN towers t ON t.user_id = p.from_id "
        "WHERE p.to_id = ?1 ORDER BY p.created_ms, p.from_id",
        {to});
    std::vector<Application> out;
    for (const auto& r : rows) out.push_back({AsInt(r[0]), AsText(r[1]), AsText(r[2]), static_cast<int>(AsInt(r[3]))});
    return out;
}

bool FriendStore::TakeApplication(std::int64_t from, std::int64_t to) {
    return db_.Execute("DELETE FROM friend_applications WHERE from_id = ?1 AND to_id = ?2", {from, to}) != 0;
}

FriendStore::Befriended FriendStore::Befriend(std::int64_t a, std::int64_t b, std::int64_t now, bool bIsNeighbour) {
    // Must come before the insert: a result of 0 rows below can then be read as a full list.
    if (AreFriends(a, b)) return Befriended::AlreadyFriends;
    // Both rows in one statement, only while both lists have room (a neighbour's list always has).
    const int added = db_.Execute(
        "INSERT INTO friendships(user_id, friend_id, since_ms) "
        "SELECT u, f, s FROM (SELECT ?1 AS u, ?2 AS f, ?3 AS s UNION ALL SELECT ?2, ?1, ?3) WHERE "
        "(SELECT COUNT(*) FROM friendships WHERE user_id = ?1) < ?4 AND "
        "(?5 OR (SELECT COUNT(*) FROM friendships WHERE user_id = ?2) < ?4)",
        {a, b, now, std::int64_t{kMaxFriends}, std::int64_t{bIsNeighbour ? 1 : 0}});
    // The room test does not depend on the row, so it passes or fails for both. With each list at
    // kMaxFriends - 1, two rows go in and both lists end full; with a at kMaxFriends, none does.
    if (added == 0) return Befriended::Full;
    // Clears both directions, since two players may have applied to each other; otherwise the
    // crossed application would keep waiting between friends. A full list returns earlier and
    // leaves applications in place.
    db_.Execute("DELETE FROM friend_applications WHERE (from_id = ?1 AND to_id = ?2) OR (from_id = ?2 AND to_id = ?1)",
                {a, b});
    return Befriended::Done;
}

bool FriendStore::Unfriend(std::int64_t a, std::int64_t b) {
    // Deletes both directions in one statement, so neither player keeps a one-sided friend. The
    // order of a and b does not matter, and false means there was no row to delete.
    return db_.Execute(
               "DELETE FROM friendships WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)",
               {a, b}) != 0;
}

}  // namespace GameServer
