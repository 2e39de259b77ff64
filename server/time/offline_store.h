#pragma once
// The moment each account went offline, registered by the game at quit and cleared once the
// offline revenue is collected.
#include <cstdint>
#include <optional>

#include "server/database.h"

namespace GameServer {

class OfflineStore {
public:
    explicit OfflineStore(Database& db) : db_(db) {}

    // Nothing while none is registered.
    std::optional<std::int64_t> OfflineSince(std::int64_t userId);
    void Register(std::int64_t userId, std::int64_t now);
    void Clear(std::int64_t userId);

private:
    Database& db_;
};

}  // namespace GameServer
