#pragma once
// The once-per-day counters: the uses each account spent of each counter on its last day.
#include <cstdint>
#include <string>

#include "server/database.h"

namespace GameServer {

class CounterStore {
public:
    explicit CounterStore(Database& db) : db_(db) {}

    // Uses spent on `day`; 0 when the last spending was on another day.
    std::int64_t Used(std::int64_t userId, int index, const std::string& day);
    // Spends one use of `day` while fewer than `allowance` are spent, plus one for each use of
    // counter `raisedBy` spent that day (none: -1); answers whether it did.
    bool Spend(std::int64_t userId, int index, const std::string& day, int allowance, int raisedBy = -1);

private:
    Database& db_;
};

}  // namespace GameServer
