#pragma once
// The computer players of a season: a Chinese name, a supervisor's picture, a GDP around the
// player's who looks at them, and an integral that starts somewhere in the lower stages and climbs
// by an hourly rate. Made from the season and the bot's place alone, so every run seeds the same.
#include <cstdint>
#include <string>

namespace GameServer {

struct SeasonBot {
    std::int64_t id = 0;  // below the accounts' ids, which start above 100000
    std::string nickname;
    int avatar = 1;          // a Supervisor row
    int gdpPerMille = 1000;  // the GDP shown, in thousandths of the viewer's
    int ratePerHour = 0;
    int integral = 0;
};

SeasonBot MakeSeasonBot(std::int64_t season, int place);

}  // namespace GameServer
