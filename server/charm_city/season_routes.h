#pragma once
// The charm-city season: its state ("charmCity/state"), signing up ("charmCity/apply"), the
// player's own season data ("selfData"), the settled result of a finished season and collecting it
// ("charmCity/rewards", "charmCity/getRewards"), the one-time integral rewards ("oneTimeReceive"),
// the leaderboard ("charmCity/rank") and, when the settings allow it, the debug request that moves
// the season clock ("charmCity/debugClock?minutes=N").
#include <cstdint>
#include <optional>

#include "server/charm_city/board_text.h"
#include "server/charm_city/seasons.h"
#include "server/domain.h"

namespace GameServer {

class SeasonRoutes : public Domain {
public:
    // The leaderboard's length.
    static constexpr int kRankRows = 100;

    explicit SeasonRoutes(const DomainContext& context) : seasons_(context.db, context.settings) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response State(const Call& call);
    Response Apply(const Call& call);
    Response SelfData(const Call& call);
    Response Settled(const Call& call);
    Response Collect(const Call& call);
    Response OneTime(const Call& call);
    Response Rank(const Call& call);
    Response DebugClock(const Call& call);

    Seasons seasons_;
    // The leaderboard's text as of the store's read `boardRead_` of it.
    std::optional<BoardText> board_;
    std::uint64_t boardRead_ = 0;
};

// The claimed set as the game reads it: 64-bit words in hexadecimal, integral id n in bit n % 64
// of word n / 64; at least one word.
nlohmann::json ClaimedWords(const std::vector<int>& ids);
// A participant as the leaderboard and the arena send it; bots' GDP scaled to the viewer's.
nlohmann::json ParticipantJson(const Participant& p, std::int64_t viewerGdp);
// A bot's GDP of `perMille` thousandths of the viewer's.
std::int64_t BotGdp(std::int64_t perMille, std::int64_t viewerGdp);

}  // namespace GameServer
