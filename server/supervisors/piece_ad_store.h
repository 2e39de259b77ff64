#pragma once
// The piece ads each account watched of each supervisor on its last day.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/database.h"

namespace GameServer {

class PieceAdStore {
public:
    explicit PieceAdStore(Database& db) : db_(db) {}

    // Every supervisor's ads watched on `day` (those of other days count 0 and are left out).
    std::map<std::int64_t, std::int64_t> AllUsed(std::int64_t userId, const std::string& day);
    // One supervisor's ads watched on `day`.
    std::int64_t Used(std::int64_t userId, std::int64_t supervisor, const std::string& day);
    // Counts one more ad of `day` while fewer than `allowance` are counted; the count after it,
    // or nothing when the day's ads were used up.
    std::optional<std::int64_t> Count(std::int64_t userId, std::int64_t supervisor, const std::string& day,
                                      int allowance);

private:
    Database& db_;
};

}  // namespace GameServer
