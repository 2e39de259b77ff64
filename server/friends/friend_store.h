#pragma once
// Friendships (kept both ways) and the applications waiting for an answer, one per pair and
// direction. Capacity and the pending check are decided by the statement that writes.
#include <cstdint>
#include <string>
#include <vector>

#include "server/database.h"

namespace GameServer {

inline constexpr int kMaxFriends = 10;

struct Application {
    std::int64_t from = 0;
    std::string nickname;
    std::string remark;
    int avatar = 0;
};

struct FriendRow {
    std::int64_t id = 0;
    std::string nickname;
    int floor = 0, nextNow = 0, nextMax = 0, avatar = 0;
};

class FriendStore {
public:
    explicit FriendStore(Database& db) : db_(db) {}

    bool AccountExists(std::int64_t userId);
    bool AreFriends(std::int64_t a, std::int64_t b);
    // The friends of an account with their towers, oldest friendship first.
    std::vector<FriendRow> Friends(std::int64_t userId);

    enum class Applied { Stored, AlreadyFriends, AlreadyApplied };
    Applied Apply(std::int64_t from, std::int64_t to, const std::string& remark, std::int64_t now);
    bool HasApplications(std::int64_t to);
    bool HasApplication(std::int64_t from, std::int64_t to);
    std::vector<Application> Applications(std::int64_t to);

    // Takes the application from `from` to `to` away; false when there was none.
    bool TakeApplication(std::int64_t from, std::int64_t to);
    enum class Befriended { Done, AlreadyFriends, Full };
    // Both ways, while neither list is full; the applications between them go.
    // `bIsNeighbour`: b is one of the server's neighbours, whose list every account joins, so
    // only a's list must have room.
    Befriended Befriend(std::int64_t a, std::int64_t b, std::int64_t now, bool bIsNeighbour = false);
    // Both ways; false when they were not friends.
    bool Unfriend(std::int64_t a, std::int64_t b);

private:
    Database& db_;
};

}  // namespace GameServer
