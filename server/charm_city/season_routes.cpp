/*
 * Answers the season requests: a handler checks its fields, gets the current season from Touch,
 * and lets the store decide whether the change is allowed. A malformed field gets a 400, while a
 * rule that says no gets a refusal with a text for the player. Beside the seasons object, the
 * leaderboard text is all that is kept between requests, and the free functions at the top shape
 * participants and claims for the replies.
 */
#include "server/charm_city/season_routes.h"

#include <cstdio>

#include "engine/json/json.h"
#include "server/charm_city/board_text.h"
#include "server/fields.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {

void SeasonRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", "charmCity/state", false, [this](const Call& c) { return State(c); }});
    routes.push_back({"POST", "charmCity/apply", false, [this](const Call& c) { return Apply(c); }});
    routes.push_back({"GET", "selfData", false, [this](const Call& c) { return SelfData(c); }});
    routes.push_back({"GET", "charmCity/rewards", false, [this](const Call& c) { return Settled(c); }});
    routes.push_back({"POST", "charmCity/getRewards", false, [this](const Call& c) { return Collect(c); }});
    routes.push_back({"POST", "oneTimeReceive", false, [this](const Call& c) { return OneTime(c); }});
    routes.push_back({"GET", "charmCity/rank", false, [this](const Call& c) { return Rank(c); }});
    // The route exists only when the setting was on as the routes were added; otherwise the path
    // is not registered here at all.
    if (seasons_.Rules().debugClock)
        routes.push_back({"PUT", "charmCity/debugClock", false, [this](const Call& c) { return DebugClock(c); }});
}

nlohmann::json ClaimedWords(const std::vector<int>& ids) {
    std::vector<std::uint64_t> words(1, 0);
    for (int id : ids) {
        if (id < 0) continue;
        const auto word = static_cast<std::size_t>(id / 64);
        if (word >= words.size()) words.resize(word + 1, 0);
        // Id 70 goes to word 1, bit 6, so claims 0 and 70 come out as "1" and "40". The 64-bit one
        // matters: shifting a plain int by 32 or more is undefined.
        words[word] |= std::uint64_t{1} << (id % 64);
    }
    nlohmann::json out = nlohmann::json::array();
    for (auto w : words) {
        char text[24];
        // Sent as text because a reader that holds JSON numbers as doubles is exact only up to
        // 2^53. The longest word is 16 digits, which fits the buffer.
        std::snprintf(text, sizeof(text), "%llx", static_cast<unsigned long long>(w));
        out.push_back(text);
    }
    return out;
}

std::int64_t BotGdp(std::int64_t perMille, std::int64_t viewerGdp) {
    // Without overflowing the largest amounts.
    const __int128 scaled = static_cast<__int128>(viewerGdp) * perMille / 1000;
    // The product is taken in 128 bits before the division: a viewer with 2000 sees a bot of 750
    // at 1500. Only a result above the 64-bit range is capped.
    return scaled > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(scaled);
}

nlohmann::json ParticipantJson(const Participant& p, std::int64_t viewerGdp) {
    return {{"id", p.userId},
            {"integral", p.integral},
            {"gdp", GdpText(p.bot ? BotGdp(p.gdp, viewerGdp) : p.gdp)},
            {"nickname", p.nickname},
            {"avatar", p.avatar}};
}

Response SeasonRoutes::State(const Call& call) {
    const SeasonNow s = seasons_.Touch(call.now);
    const bool signedUp = seasons_.Store().Find(s.id, call.caller.userId).has_value();
    // Seconds since 1970 of the end of play; 0 while the season is over and being settled.
    return Ok({{"next", s.running ? s.endMs / 1000 : 0}, {"signed_up", signedUp}});
}

Response SeasonRoutes::Apply(const Call& call) {
    // Checked before the season is touched, so a bad form is turned away without reaching the
    // store.
    auto gdp = GdpField(call.form);
    if (!gdp) return Error(400, kBadRequest, "gdp");
    const SeasonNow s = seasons_.Touch(call.now);
    if (!s.running) return Refused(kSeasonOver);
    // Applying again in the same season is allowed and only brings the stored GDP up to date.
    seasons_.Store().SignUp(s.id, call.caller.userId, *gdp);
    return Ok(nullptr);
}

Response SeasonRoutes::SelfData(const Call& call) {
    const SeasonNow s = seasons_.Touch(call.now);
    auto& store = seasons_.Store();
    auto me = store.Find(s.id, call.caller.userId);
    if (!me) return Refused(kNotSignedUp);
    // The day is worked out from the season's nowMs, not from call.now. A player whose last duel
    // was on another day reads as 0 used, without a write.
    const auto counts =
        store.Counts(s.id, call.caller.userId, ServerDay(seasons_.Settings(), s.nowMs), seasons_.Rules().duelsPerDay);
    return Ok({{"rank", store.Rank(s.id, me->userId, me->integral)},
               {"integral", me->integral},
               {"count", counts.count},
               {"limit", counts.limit},
               {"one_time_award", ClaimedWords(store.Claimed(s.id, me->userId))},
               {"season", s.id}});
}

Response SeasonRoutes::Settled(const Call& call) {
    seasons_.Touch(call.now);
    // Looked up by player and not by the current season, so an older uncollected result is still
    // found. Without one, all three members are 0.
    const auto result = seasons_.Store().Pending(call.caller.userId);
    // The season names the result, so that the game keeps one reward per season however often
    // it asks.
    return Ok({{"integral", result ? result->integral : 0},
               {"rank", result ? result->rank : 0},
               {"season", result ? result->season : 0}});
}

Response SeasonRoutes::Collect(const Call& call) {
    seasons_.Touch(call.now);
    if (!seasons_.Store().Collect(call.caller.userId)) return Refused("没有可领取的赛季奖励");
    return Ok(nullptr);
}

Response SeasonRoutes::OneTime(const Call& call) {
    auto id = SmallNumber(call.form, "receive_index");
    const auto& thresholds = seasons_.Rules().thresholds;
    // The id indexes the thresholds directly, so with the 24 default values the highest one
    // accepted is 23.
    if (!id || *id >= static_cast<int>(thresholds.size())) return Error(400, kBadRequest, "receive_index");
    const SeasonNow s = seasons_.Touch(call.now);
    // The same refusal covers a player who has not signed up, one below the threshold and one who
    // already claimed this id.
    if (!seasons_.Store().Claim(s.id, call.caller.userId, *id, thresholds[static_cast<std::size_t>(*id)]))
        return Refused("该积分奖励不可领取");
    return Ok(nullptr);
}

Response SeasonRoutes::Rank(const Call& call) {
    const SeasonNow s = seasons_.Touch(call.now);
    auto& store = seasons_.Store();
    const auto me = store.Find(s.id, call.caller.userId);
    const auto& rows = store.Top(s.id, kRankRows);
    // The store raises TopRead when it really reads the table again, so an unchanged number means
    // that the text still matches the rows and need not be built again.
    if (!board_ || boardRead_ != store.TopRead()) {
        board_.emplace(rows);
        boardRead_ = store.TopRead();
    }
    // A viewer who has not signed up counts as a GDP of 0, so the bots' GDPs are shown as 0 too.
    return OkText(board_->For(me ? me->gdp : 0));
}

Response SeasonRoutes::DebugClock(const Call& call) {
    auto minutes = SmallNumber(call.query, "minutes");
    if (!minutes) return Error(400, kBadRequest, "minutes");
    seasons_.MoveClock(std::int64_t{*minutes} * 60 * 1000);
    return Ok(nullptr);
}

}  // namespace GameServer
