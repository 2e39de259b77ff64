#pragma once
// Accounts: one per device id, with the player's nickname, GDP, last-seen moment and heartbeats.
#include <cstdint>
#include <string>

#include "server/database.h"

namespace GameServer {

class AccountStore {
public:
    explicit AccountStore(Database& db) : db_(db) {}

    // The account of a device, made at its first request, seen now; answers its user id.
    std::int64_t Open(const std::string& deviceId, std::int64_t now);
    void SetLastSeen(std::int64_t userId, std::int64_t now);

    void CountHeartBeat(std::int64_t userId);
    std::int64_t HeartBeats(const std::string& deviceId);

    // GDP as a decimal text without leading zeros (it outgrows 64 bits).
    void SetGdp(std::int64_t userId, const std::string& gdp);
    std::int64_t AccountCount();
    // The other accounts whose GDP is lower (GDP texts compare by length, then digits).
    std::int64_t LowerGdpCount(std::int64_t userId, const std::string& gdp);

    std::string Nickname(std::int64_t userId);
    void SetNickname(std::int64_t userId, const std::string& nickname);

private:
    Database& db_;
};

}  // namespace GameServer
