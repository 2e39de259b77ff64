#pragma once
// The neighbours who live on the server: accounts without a device that befriend a new player
// over its first day (each sends one application), accept at once an application sent to them,
// and build their own towers as time passes, so one player alone sees a living friends list.
#include <cstdint>
#include <vector>

#include "server/account/account_store.h"
#include "server/friends/friend_store.h"
#include "server/friends/tower_store.h"

namespace GameServer {

class TowerBots {
public:
    // A bot's tower gains one floor this often.
    static constexpr std::int64_t kGrowPeriodMs = 6LL * 3600 * 1000;

    TowerBots(Database& db, TowerStore& towers, FriendStore& friends)
        : db_(db), accounts_(db), towers_(towers), friends_(friends) {}

    // Brings the bots up to `now` as the caller `userId` sees them: their towers grown, their
    // applications to the caller sent once their hour has come. Makes the caller's tower.
    void Tick(std::int64_t userId, std::int64_t now);
    bool IsBot(std::int64_t userId);

private:
    void EnsureBots(std::int64_t now);

    Database& db_;
    AccountStore accounts_;
    TowerStore& towers_;
    FriendStore& friends_;
    std::vector<std::int64_t> bots_;  // in the order of their specs
};

}  // namespace GameServer
