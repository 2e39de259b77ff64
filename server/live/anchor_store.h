#pragma once
// The live anchor each account shows to other players: the supervisor id its last live upload
// named (-1: none).
#include <cstdint>
#include <optional>

#include "server/database.h"

namespace GameServer {

class AnchorStore {
public:
    explicit AnchorStore(Database& db) : db_(db) {}

    // Sets the account's anchor, replacing the previous one.
    void Set(std::int64_t userId, int avatarId);
    // The account's anchor; nothing when it never uploaded one.
    std::optional<int> Find(std::int64_t userId);

private:
    Database& db_;
};

}  // namespace GameServer
