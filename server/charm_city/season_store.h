#pragma once
// The charm-city seasons' SQL: the seasons and their settlement, the participants (players and
// bots) with their integrals and the day's duel counts, the one-time reward claims, the settled
// results waiting to be collected, and the debug offset of the season clock.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/database.h"

namespace GameServer {

// One participant as the leaderboard and the arena show it. `gdp` is a player's own GDP, or a
// bot's GDP in thousandths of the viewer's.
struct Participant {
    std::int64_t userId = 0;
    bool bot = false;
    std::string nickname;
    int avatar = 0;
    std::int64_t gdp = 0;
    int integral = 0;
};

struct DuelCounts {
    int count = 0;  // used today
    int limit = 0;  // allowed today
};

struct SettledResult {
    int integral = 0;
    int rank = 0;
    std::int64_t season = 0;
};

class SeasonStore {
public:
    explicit SeasonStore(Database& db) : db_(db) {}

    // A write of several statements that lands whole or not at all.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void Commit();

    private:
        Database& db_;
        bool done_ = false;
    };
    Transaction Begin() { return Transaction(db_); }

    std::int64_t ClockOffset();
    void MoveClock(std::int64_t byMs);

    // Creates the season unless it exists; true when it was created now.
    bool CreateSeason(std::int64_t season, std::int64_t startMs, std::int64_t endMs);
    void AddBot(std::int64_t season, std::int64_t id, const std::string& nickname, int avatar, int gdpPerMille,
                int ratePerHour, int integral);
    // Seasons before `season` that are not settled yet.
    std::vector<std::int64_t> UnsettledBefore(std::int64_t season);
    // Marks the season settled and keeps each player's final integral and rank; false (nothing
    // done) when it was settled already.
    bool Settle(std::int64_t season);
    // The bots' integrals climb by their hourly rate up to `hour` (hours since the season's start).
    void Drift(std::int64_t season, std::int64_t hour);

    // Signs the player up, or refreshes the GDP of one who is.
    void SignUp(std::int64_t season, std::int64_t userId, std::int64_t gdp);
    void SetGdp(std::int64_t season, std::int64_t userId, std::int64_t gdp);
    std::optional<Participant> Find(std::int64_t season, std::int64_t userId);
    // 1 for the highest integral; equal integrals rank by id.
    int Rank(std::int64_t season, std::int64_t userId, int integral);
    // Valid until the next call; TopRead() changes whenever its rows were read afresh.
    const std::vector<Participant>& Top(std::int64_t season, int count);
    std::uint64_t TopRead() const { return top_.read; }
    // Up to `above` participants just above the player's place and `below` just under it.
    std::vector<Participant> Above(std::int64_t season, std::int64_t userId, int integral, int count);
    std::vector<Participant> Below(std::int64_t season, std::int64_t userId, int integral, int count);
    // The integral after adding `delta`, never below 0.
    int AddIntegral(std::int64_t season, std::int64_t userId, int delta);

    DuelCounts Counts(std::int64_t season, std::int64_t userId, const std::string& day, int perDay);
    // Counts one challenge of `day` while challenges are left; the counts after it, or nothing.
    std::optional<DuelCounts> CountDuel(std::int64_t season, std::int64_t userId, const std::string& day, int perDay);
    // Raises the day's limit by `amount` while fewer than `maxRefills` refills were bought today.
    bool Refill(std::int64_t season, std::int64_t userId, const std::string& day, int amount, int maxRefills);
    // Marks the player's bot challenge of `hour` as run when the last one is `every` hours old.
    bool BotAttackDue(std::int64_t season, std::int64_t userId, std::int64_t hour, int every);

    std::vector<int> Claimed(std::int64_t season, std::int64_t userId);
    // Claims one-time reward `id` when the player's integral reaches `threshold` and it was not
    // claimed before; false otherwise.
    bool Claim(std::int64_t season, std::int64_t userId, int id, int threshold);

    // The newest settled season the player has not collected; nothing when there is none.
    std::optional<SettledResult> Pending(std::int64_t userId);
    // Collects that result; false when there was none.
    bool Collect(std::int64_t userId);

    std::int64_t Participants(std::int64_t season);
    // Whether the season keeper has work: an ended season unsettled, this one not made yet, or
    // its bots not moved up to `hour`.
    bool Due(std::int64_t season, std::int64_t hour);

private:
    // The leaderboard as last read, and the database's counts of what it shows then (see Top).
    struct KeptTop {
        std::int64_t season = -1;
        int count = 0;
        std::pair<std::int64_t, std::int64_t> changes{-1, -1};
        std::vector<Participant> rows;
        std::uint64_t read = 0;
    };

    Database& db_;
    KeptTop top_;
};

}  // namespace GameServer
