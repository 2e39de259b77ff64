#pragma once
// The live streams each account ran and the lives it got back by video on its last server day.
#include <cstdint>
#include <optional>
#include <string>

#include "server/database.h"

namespace GameServer {

struct LiveDay {
    std::int64_t used = 0;   // lives spent on the day
    std::int64_t added = 0;  // lives given back by video on the day
};

class LiveStore {
public:
    explicit LiveStore(Database& db) : db_(db) {}

    // The account's lives of `day` (an earlier day counts as a fresh one).
    LiveDay Day(std::int64_t userId, const std::string& day);
    // Spends one life of `day` while fewer than allowance + added are spent; the day after it,
    // or nothing when none was left.
    std::optional<LiveDay> Spend(std::int64_t userId, const std::string& day, int allowance);
    // Gives one life back while fewer than `refills` were given back on `day`; the day after
    // it, or nothing when the day's refills are used up.
    std::optional<LiveDay> Refill(std::int64_t userId, const std::string& day, int refills);

private:
    Database& db_;
};

}  // namespace GameServer
