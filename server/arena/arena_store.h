#pragma once
// The arena's duel records: one row for each side of a duel that a player took part in.
#include <cstdint>
#include <optional>
#include <vector>

#include "server/database.h"

namespace GameServer {

struct DuelRecord {
    std::int64_t id = 0;
    std::int64_t otherId = 0;
    bool passive = false;  // the other side started it
    bool victory = false;  // the side that started it won
    int change = 0;        // this side's integral change
    bool revenge = false;  // avenged already
    std::int64_t timeMs = 0;
};

class ArenaStore {
public:
    explicit ArenaStore(Database& db) : db_(db) {}

    void Add(std::int64_t season, std::int64_t userId, const DuelRecord& record);
    // The player's newest records of the season, newest first.
    std::vector<DuelRecord> Newest(std::int64_t season, std::int64_t userId, int count);
    // Marks a record avenged when it is the player's, of this season, a duel the other side
    // started and won, and not avenged yet; the other side's id, or nothing.
    std::optional<std::int64_t> TakeRevenge(std::int64_t season, std::int64_t userId, std::int64_t recordId);

private:
    Database& db_;
};

}  // namespace GameServer
