#pragma once
// The towers: each account's floors and the help progress toward its next floor, the day it last
// built for free, and the helps given per server day. Every limit is decided inside the statement
// that writes (the help allowance, one help per friend a day, the floor cap).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/database.h"

namespace GameServer {

// What the server decides about towers.
struct TowerRules {
    int helpsPerDay = 5;    // helps one player may give a server day
    int helpsPerFloor = 3;  // helps that earn one more floor (next_max)
    int maxFloors = 999;    // no tower grows above this
};

struct TowerRow {
    std::int64_t userId = 0;
    int floor = 0;
    int nextNow = 0;
    int nextMax = 0;
    int avatar = 0;
    std::string builtDay;  // the server day of the last free build; empty: never
};

class TowerStore {
public:
    TowerStore(Database& db, TowerRules rules) : db_(db), rules_(rules) {}
    const TowerRules& Rules() const { return rules_; }

    // The tower of an account, made (empty) at its first ask.
    TowerRow Ensure(std::int64_t userId, std::int64_t now, int floor = 0, int avatar = 0);
    std::optional<TowerRow> Find(std::int64_t userId);
    // Whether a floor may be built on `day`: once a day, and again whenever the helps filled it.
    static bool MayBuild(const TowerRow& row, const std::string& day, const TowerRules& rules);
    // Builds one floor when allowed; the tower after it, or nothing when refused.
    std::optional<TowerRow> Build(std::int64_t userId, const std::string& day);

    int HelpsGiven(std::int64_t helper, const std::string& day);
    bool Helped(std::int64_t helper, std::int64_t friendId, const std::string& day);
    // One help from `helper` to its friend: refused unless they are friends, the helper has helps
    // left today, has not helped this friend today and the friend's progress is not full.
    std::optional<TowerRow> Help(std::int64_t helper, std::int64_t friendId, const std::string& day);

    // A tower that grows by itself (the bots'): one floor per `periodMs` since it last grew.
    void Grow(std::int64_t userId, std::int64_t now, std::int64_t periodMs);

private:
    Database& db_;
    TowerRules rules_;
};

}  // namespace GameServer
