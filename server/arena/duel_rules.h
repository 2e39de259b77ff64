#pragma once
// How a duel of the charm city ends and what it moves: the challenger wins on a GDP at least the
// opponent's; a win earns more against a stronger opponent, a loss costs a little, and nobody's
// integral falls below 0.
#include <algorithm>
#include <cstdint>

namespace GameServer {

struct DuelOutcome {
    bool victory = false;  // the challenger won
    int challengerChange = 0;
    int defenderChange = 0;
};

inline DuelOutcome DecideDuel(std::int64_t gdp, std::int64_t opponentGdp, int integral, int opponentIntegral) {
    DuelOutcome o;
    o.victory = gdp >= opponentGdp;
    if (o.victory) {
        o.challengerChange = 20 + std::clamp((opponentIntegral - integral) / 20, 0, 20);
        o.defenderChange = -std::min(10, opponentIntegral);
    } else {
        o.challengerChange = -std::min(10, integral);
        o.defenderChange = 5;
    }
    return o;
}

}  // namespace GameServer
