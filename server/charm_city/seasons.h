#pragma once
// The season clock and what keeps the seasons running on it: each request first brings the
// seasons up to date (the current one created and filled with bots, earlier ones settled once,
// the bots' integrals moved on), so the server needs no thread of its own. A season's play ends
// a break before the next season starts; during the break it is over and being settled.
#include <cstdint>
#include <optional>
#include <string>

#include "server/charm_city/season_store.h"
#include "server/route.h"
#include "server/server_settings.h"

namespace GameServer {

struct SeasonNow {
    std::int64_t id = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;  // the end of play; the break up to the next season follows
    std::int64_t nowMs = 0;  // the season clock's moment
    bool running = false;
};

class Seasons {
public:
    Seasons(Database& db, const ServerSettings& settings) : store_(db), settings_(settings) {}

    // The season of the season clock at server moment `serverNowMs` (the debug offset added).
    SeasonNow At(std::int64_t serverNowMs);
    // At(), after the seasons have been brought up to date.
    SeasonNow Touch(std::int64_t serverNowMs);
    // Moves the season clock on (the debug request); never backwards.
    void MoveClock(std::int64_t byMs) { store_.MoveClock(byMs); }

    SeasonStore& Store() { return store_; }
    const CharmCitySettings& Rules() const { return settings_.charmCity; }
    const ServerSettings& Settings() const { return settings_; }

private:
    void SeedBots(std::int64_t season);

    SeasonStore store_;
    const ServerSettings& settings_;
};

// The form's "gdp": up to 20 decimal digits, kept at most at the largest stored number.
std::optional<std::int64_t> GdpField(const Fields& form);
// A GDP as the game shows an amount: "9999", "1.5万", "23.07亿".
std::string GdpText(std::int64_t gdp);
// A refusal the game reads as a code other than 1.
Response Refused(const char* why);

inline constexpr const char* kSeasonOver = "魅力城市本期结束!结算中...";
inline constexpr const char* kNotSignedUp = "还没有报名本期魅力城市";

}  // namespace GameServer
