#pragma once
// The charm-city season's rules as the server's owner sets them (the "charmCity" member of the
// server's settings file): how long a season runs, the settling break after it, the duels of a day
// and the refills a video buys, how many bots fill a season, and the one-time reward thresholds.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace GameServer {

struct CharmCitySettings {
    // Season n starts at anchorMs + n * seasonDays and runs until breakMinutes before the next one;
    // during the break the season is over and being settled. The anchor is a Monday 00:00 UTC+8.
    std::int64_t anchorMs = 1767542400000;
    int seasonDays = 7;
    int breakMinutes = 60;
    // Challenges of a server day, and what one watched refill video adds (at most refillsPerDay).
    int duelsPerDay = 5;
    int refillAmount = 5;
    int refillsPerDay = 2;
    // Bots seeded into each new season, so a lone player has a leaderboard and opponents.
    int bots = 40;
    // A bot challenges a signed-up player once per this many hours of server time.
    int botAttackHours = 3;
    // The integral each one-time reward needs, by integral id (four per stage, stage by stage):
    // the fourth value of each stage row's "integral" is that stage's top.
    std::vector<int> thresholds = {50,   120,  200,  300,  400,  520,  650,  800,  950,  1150, 1300, 1500,
                                   1700, 1950, 2200, 2500, 2800, 3200, 3600, 4000, 4500, 5000, 5500, 6000};
    // Whether the debug request that moves the season clock is served ("PUT charmCity/debugClock").
    bool debugClock = false;
};

nlohmann::json ToJson(const CharmCitySettings& s);
// Members missing from `j` keep their defaults.
CharmCitySettings CharmCityFromJson(const nlohmann::json& j);

}  // namespace GameServer
