#include "server/friends/tower_store.h"

namespace GameServer {

namespace {

constexpr const char* kColumns = "SELECT user_id, floor, next_now, next_max, avatar, built_day FROM towers ";

TowerRow Read(const Database::Row& r) {
    return {AsInt(r[0]),
            static_cast<int>(AsInt(r[1])),
            static_cast<int>(AsInt(r[2])),
            static_cast<int>(AsInt(r[3])),
            static_cast<int>(AsInt(r[4])),
            AsText(r[5])};
}

}  // namespace

TowerRow TowerStore::Ensure(std::int64_t userId, std::int64_t now, int floor, int avatar) {
    db_.Execute(
        "INSERT OR IGNORE INTO towers(user_id, floor, next_now, next_max, avatar, built_day, created_ms, grown_ms) "
        "VALUES(?1, ?2, 0, ?3, ?4, '', ?5, ?5)",
        {userId, std::int64_t{floor}, std::int64_t{rules_.helpsPerFloor}, std::int64_t{avatar}, now});
    return *Find(userId);
}

std::optional<TowerRow> TowerStore::Find(std::int64_t userId) {
    auto rows = db_.Query(std::string(kColumns) + "WHERE user_id = ?1", {userId});
    if (rows.empty()) return std::nullopt;
    return Read(rows[0]);
}

bool TowerStore::MayBuild(const TowerRow& row, const std::string& day, const TowerRules& rules) {
    return row.floor < rules.maxFloors && (row.builtDay != day || row.nextNow >= row.nextMax);
}

std::optional<TowerRow> TowerStore::Build(std::int64_t userId, const std::string& day) {
    // The day's free floor keeps the help progress; a floor the helps filled uses it up.
    const int changed = db_.Execute(
        "UPDATE towers SET floor = floor + 1, "
        "next_now = CASE WHEN built_day = ?2 THEN next_now - next_max ELSE next_now END, built_day = ?2 "
        "WHERE user_id = ?1 AND floor < ?3 AND (built_day <> ?2 OR next_now >= next_max)",
        {userId, day, std::int64_t{rules_.maxFloors}});
    if (changed == 0) return std::nullopt;
    return Find(userId);
}

int TowerStore::HelpsGiven(std::int64_t helper, const std::string& day) {
    return static_cast<int>(
        AsInt(db_.Query("SELECT COUNT(*) FROM tower_helps WHERE helper = ?1 AND day = ?2", {helper, day}).at(0).at(0)));
}

bool TowerStore::Helped(std::int64_t helper, std::int64_t friendId, const std::string& day) {
    return !db_.Query("SELECT 1 FROM tower_helps WHERE helper = ?1 AND friend = ?2 AND day = ?3",
                      {helper, friendId, day})
                .empty();
}

std::optional<TowerRow> TowerStore::Help(std::int64_t helper, std::int64_t friendId, const std::string& day) {
    // The allowance, the friendship, one help per friend a day (the key) and the room left in the
    // friend's progress are all checked by the insert that records the help.
    const int recorded = db_.Execute(
        "INSERT OR IGNORE INTO tower_helps(helper, friend, day) "
        "SELECT ?1, ?2, ?3 WHERE ?1 <> ?2 "
        "AND EXISTS(SELECT 1 FROM friendships WHERE user_id = ?1 AND friend_id = ?2) "
        "AND (SELECT COUNT(*) FROM tower_helps WHERE helper = ?1 AND day = ?3) < ?4 "
        "AND EXISTS(SELECT 1 FROM towers WHERE user_id = ?2 AND next_now < next_max)",
        {helper, friendId, day, std::int64_t{rules_.helpsPerDay}});
    if (recorded == 0) return std::nullopt;
    db_.Execute("UPDATE towers SET next_now = next_now + 1 WHERE user_id = ?1", {friendId});
    return Find(friendId);
}

void TowerStore::Grow(std::int64_t userId, std::int64_t now, std::int64_t periodMs) {
    // The floors earned since it last grew, at most up to the cap; the helps it got are used up.
    db_.Execute(
        "UPDATE towers SET floor = MIN(?4, floor + (?2 - grown_ms) / ?3), next_now = 0, "
        "grown_ms = grown_ms + ((?2 - grown_ms) / ?3) * ?3 "
        "WHERE user_id = ?1 AND ?2 - grown_ms >= ?3",
        {userId, now, periodMs, std::int64_t{rules_.maxFloors}});
}

}  // namespace GameServer
