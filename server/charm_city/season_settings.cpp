/*
 * Turns the season rules into JSON and back. Reading starts from the struct's defaults, replaces
 * the members that are present, and then pulls some values into ranges the season code can work
 * with. A new setting needs the same key in both functions to survive a round trip.
 */
#include "server/charm_city/season_settings.h"

#include <stdexcept>
#include <type_traits>

#include "engine/json/json.h"

namespace GameServer {

nlohmann::json ToJson(const CharmCitySettings& s) {
    return {{"anchorMs", s.anchorMs},
            {"seasonDays", s.seasonDays},
            {"breakMinutes", s.breakMinutes},
            {"duelsPerDay", s.duelsPerDay},
            {"refillAmount", s.refillAmount},
            {"refillsPerDay", s.refillsPerDay},
            {"bots", s.bots},
            {"botAttackHours", s.botAttackHours},
            {"thresholds", s.thresholds},
            {"debugClock", s.debugClock}};
}

CharmCitySettings CharmCityFromJson(const nlohmann::json& j) {
    CharmCitySettings s;
    auto take = [&j](const char* key, auto& into) {
        using T = std::decay_t<decltype(into)>;
        if (!j.contains(key)) return;
        // bool is an integral type in C++, so it is excluded by name and read with the list
        // through get, which throws on a value of the wrong type.
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            auto number = engine::json::IntegerIn<T>(j.at(key));
            if (!number) throw std::runtime_error(std::string("charmCity.") + key + " is not an integer in range");
            into = *number;
        } else {
            into = j.at(key).get<T>();
        }
    };
    take("anchorMs", s.anchorMs);
    take("seasonDays", s.seasonDays);
    take("breakMinutes", s.breakMinutes);
    take("duelsPerDay", s.duelsPerDay);
    take("refillAmount", s.refillAmount);
    take("refillsPerDay", s.refillsPerDay);
    take("bots", s.bots);
    take("botAttackHours", s.botAttackHours);
    take("thresholds", s.thresholds);
    take("debugClock", s.debugClock);
    // A season shorter than a day or a break as long as the season would never run.
    if (s.seasonDays < 1) s.seasonDays = 1;
    // Needs seasonDays already corrected. Seven days are 10080 minutes: a break of 10079 leaves
    // one minute of play, while 10080 becomes no break at all.
    if (s.breakMinutes < 0 || s.breakMinutes >= s.seasonDays * 24 * 60) s.breakMinutes = 0;
    if (s.bots < 0) s.bots = 0;
    // Bot ids are 1000 plus the place, so this cap also keeps them well below the players' ids,
    // which start above 100000.
    if (s.bots > 20000) s.bots = 20000;
    // At 0 hours BotAttackDue would be true on each call, as attack_hour + 0 <= hour holds again
    // at once.
    if (s.botAttackHours < 1) s.botAttackHours = 1;
    return s;
}

}  // namespace GameServer
