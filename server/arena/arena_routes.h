#pragma once
// The charm-city arena: the opponents near the player's place ("playerData"), a challenge
// ("charmCity/pk": "gdp", "recipient_id"), a revenge on a duel another started and won
// ("charmCity/revenge": "gdp", "log_id"), the duel history ("charmCity/pkRecord") and the day's
// challenge counts, read and raised by a watched video ("charmCity/addChallenge", GET and PUT).
// The server decides each duel and every limit; bots challenge the player now and then, so the
// history has duels to avenge.
#include "server/arena/arena_store.h"
#include "server/charm_city/seasons.h"
#include "server/domain.h"

namespace GameServer {

class ArenaRoutes : public Domain {
public:
    static constexpr int kOpponents = 5;
    static constexpr int kRecords = 30;

    explicit ArenaRoutes(const DomainContext& context) : seasons_(context.db, context.settings), records_(context.db) {}
    void AddRoutes(RouteTable& routes) override;

private:
    Response Opponents(const Call& call);
    Response Challenge(const Call& call);
    Response Revenge(const Call& call);
    Response History(const Call& call);
    Response Counts(const Call& call);
    Response Refill(const Call& call);

    // The running season and the caller's place in it (after any bot challenge that was due), or
    // the refusal to answer.
    struct Entered {
        SeasonNow season;
        Participant me;
    };
    std::variant<Entered, Response> Enter(const Call& call);
    void BotChallenge(const SeasonNow& s, const Participant& me);
    // Fights `opponent` and answers the duel's outcome; a challenge counts one of the day's.
    Response Duel(const SeasonNow& s, const Participant& me, const Participant& opponent, std::int64_t gdp,
                  bool countsChallenge);
    std::string Today(const SeasonNow& s) const;

    Seasons seasons_;
    ArenaStore records_;
};

}  // namespace GameServer
