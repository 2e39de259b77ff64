#pragma once
// Each season's participants in leaderboard order (integral down, then user id up), kept beside
// the participants table so a player's place is counted without reading everyone above.
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "server/database.h"
#include "server/kept_order.h"

namespace GameServer {

class SeasonOrder final : public Kept {
public:
    explicit SeasonOrder(Database&) {}

    // A season's order, read from the table when first asked for.
    void Load(Database& db, std::int64_t season);
    // A participant's integral now; ignored for a season not read yet (it will be read whole).
    void Set(std::int64_t season, std::int64_t userId, std::int64_t integral);
    // A participant signed up: a new one starts at 0, one already there keeps its integral.
    void Join(std::int64_t season, std::int64_t userId);
    // 1 for the first place: the participants with a higher integral, or the same and a lower id.
    std::int64_t Place(Database& db, std::int64_t season, std::int64_t userId, std::int64_t integral);

private:
    using Key = std::pair<std::int64_t, std::int64_t>;  // minus the integral, user
    struct Season {
        CountedOrder<Key> order;
        std::unordered_map<std::int64_t, std::int64_t> integrals;
    };
    std::unordered_map<std::int64_t, Season> seasons_;
};

}  // namespace GameServer
