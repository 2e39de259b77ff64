#include "server/charm_city/seasons.h"

#include <array>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/charm_city/season_bots.h"
#include "server/fields.h"

namespace GameServer {

namespace {

constexpr std::int64_t kHourMs = 3600LL * 1000;
constexpr std::int64_t kDayMs = 24 * kHourMs;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

SeasonNow Seasons::At(std::int64_t serverNowMs) {
    const auto& rules = Rules();
    SeasonNow s;
    s.nowMs = serverNowMs + store_.ClockOffset();
    const std::int64_t length = rules.seasonDays * kDayMs;
    const std::int64_t index = FloorDiv(s.nowMs - rules.anchorMs, length);
    s.id = index + 1;
    s.startMs = rules.anchorMs + index * length;
    s.endMs = s.startMs + length - rules.breakMinutes * 60LL * 1000;
    s.running = s.nowMs < s.endMs;
    return s;
}

SeasonNow Seasons::Touch(std::int64_t serverNowMs) {
    SeasonNow s = At(serverNowMs);
    // Most requests find nothing to do, and take no write transaction.
    if (!store_.Due(s.id, ((s.running ? s.nowMs : s.endMs) - s.startMs) / kHourMs)) return s;
    auto tx = store_.Begin();
    // A season is settled once its break is over, when the next one begins: during the break it
    // is over and being settled.
    // Its bots first climb to the season's end, so the settled ranks do not depend on when the
    // season was last touched.
    const auto& rules = Rules();
    const std::int64_t playHours = (rules.seasonDays * kDayMs - rules.breakMinutes * 60LL * 1000) / kHourMs;
    for (std::int64_t ended : store_.UnsettledBefore(s.id)) {
        store_.Drift(ended, playHours);
        store_.Settle(ended);
    }
    if (store_.CreateSeason(s.id, s.startMs, s.endMs)) SeedBots(s.id);
    // The bots stop climbing when play ends.
    const std::int64_t until = s.running ? s.nowMs : s.endMs;
    store_.Drift(s.id, (until - s.startMs) / kHourMs);
    tx.Commit();
    return s;
}

void Seasons::SeedBots(std::int64_t season) {
    for (int k = 0; k < Rules().bots; ++k) {
        const SeasonBot bot = MakeSeasonBot(season, k);
        store_.AddBot(season, bot.id, bot.nickname, bot.avatar, bot.gdpPerMille, bot.ratePerHour, bot.integral);
    }
}

std::optional<std::int64_t> GdpField(const Fields& form) {
    auto it = form.find("gdp");
    if (it == form.end() || !AllDigits(it->second, 20)) return std::nullopt;
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : it->second) {
        const int digit = c - '0';
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

std::string GdpText(std::int64_t gdp) {
    if (gdp < 10000) return std::to_string(gdp < 0 ? 0 : gdp);
    static constexpr std::array<const char*, 4> kUnits = {"万", "亿", "万亿", "亿亿"};
    double value = static_cast<double>(gdp);
    std::size_t unit = 0;
    value /= 10000;
    while (value >= 10000 && unit + 1 < kUnits.size()) value /= 10000, ++unit;
    char text[48];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(static_cast<std::int64_t>(value * 100)) / 100);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out + kUnits[unit];
}

Response Refused(const char* why) {
    return {200, "application/json", nlohmann::json{{"code", 0}, {"msg", why}, {"data", ""}}.dump()};
}

}  // namespace GameServer
