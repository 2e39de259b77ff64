/*
 * Runs the duels of a season: listing opponents, challenges, revenges, the history and the daily
 * counts. The requests that show or play duels pass through Enter, which first settles a bot
 * attack that is due and then hands on the season and the player's fresh standing. Challenge and
 * Revenge differ in how they find the opponent and whether the daily count is used, and both end
 * in Duel. Duel changes the standings, writes the records and reads back the counts and rank
 * inside one transaction.
 */
#include "server/arena/arena_routes.h"

#include "engine/json/json.h"
#include "server/arena/duel_rules.h"
#include "server/charm_city/season_routes.h"
#include "server/fields.h"
#include "server/reply.h"
#include "server/server_time.h"

namespace GameServer {

namespace {

constexpr std::int64_t kHourMs = 3600LL * 1000;

// Takes a share in thousandths: 2000000 at 1050 gives 2100000. The product is formed in 128 bits
// because it can exceed 64, and a result that is still too large is held at INT64_MAX.
std::int64_t Scaled(std::int64_t viewerGdp, std::int64_t perMille) {
    const __int128 v = static_cast<__int128>(viewerGdp) * perMille / 1000;
    return v > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(v);
}

// The GDP a participant fights with against a player of `viewerGdp`.
std::int64_t FightingGdp(const Participant& p, std::int64_t viewerGdp) {
    // A bot's gdp field is a share in thousandths, not an amount: a bot with 900 fights a player
    // of 50000 with 45000, so its strength follows whoever it meets.
    return p.bot ? Scaled(viewerGdp, p.gdp) : p.gdp;
}

std::optional<std::int64_t> IdField(const Fields& form, const char* name) {
    auto it = form.find(name);
    // Eighteen digits always fit a signed 64-bit number, so stoll cannot overflow.
    if (it == form.end() || !AllDigits(it->second, 18)) return std::nullopt;
    return std::stoll(it->second);
}

}  // namespace

void ArenaRoutes::AddRoutes(RouteTable& routes) {
    routes.push_back({"GET", "playerData", false, [this](const Call& c) { return Opponents(c); }});
    routes.push_back({"POST", "charmCity/pk", false, [this](const Call& c) { return Challenge(c); }});
    routes.push_back({"POST", "charmCity/revenge", false, [this](const Call& c) { return Revenge(c); }});
    routes.push_back({"GET", "charmCity/pkRecord", false, [this](const Call& c) { return History(c); }});
    routes.push_back({"GET", "charmCity/addChallenge", false, [this](const Call& c) { return Counts(c); }});
    routes.push_back({"PUT", "charmCity/addChallenge", false, [this](const Call& c) { return Refill(c); }});
}

std::string ArenaRoutes::Today(const SeasonNow& s) const { return ServerDay(seasons_.Settings(), s.nowMs); }

// Gives either the season with the player's standing or the refusal to send back. Callers must
// test for the Response first.
std::variant<ArenaRoutes::Entered, Response> ArenaRoutes::Enter(const Call& call) {
    const SeasonNow s = seasons_.Touch(call.now);
    if (!s.running) return Refused(kSeasonOver);
    auto me = seasons_.Store().Find(s.id, call.caller.userId);
    if (!me) return Refused(kNotSignedUp);
    BotChallenge(s, *me);
    // Read again because the bot duel may have changed the player's integral since the first
    // lookup.
    return Entered{s, *seasons_.Store().Find(s.id, call.caller.userId)};
}

// Lets a neighbouring bot challenge the player when an attack is due. Here the player is the
// defender, so they take defenderChange.
void ArenaRoutes::BotChallenge(const SeasonNow& s, const Participant& me) {
    auto& store = seasons_.Store();
    auto tx = store.Begin();
    // Whole hours since the season began: two and a half hours in gives 2.
    const std::int64_t hour = (s.nowMs - s.startMs) / kHourMs;
    if (!store.BotAttackDue(s.id, me.userId, hour, seasons_.Rules().botAttackHours)) return;
    // The bot just above the player comes for their place; at the top, the one just below.
    auto near = store.Above(s.id, me.userId, me.integral, 1);
    if (near.empty() || !near.front().bot) near = store.Below(s.id, me.userId, me.integral, 1);
    if (near.empty() || !near.front().bot) {
        // Committed although no duel took place, so whatever BotAttackDue wrote for this hour is
        // kept.
        tx.Commit();
        return;
    }
    const Participant& bot = near.front();
    const DuelOutcome o = DecideDuel(FightingGdp(bot, me.gdp), me.gdp, bot.integral, me.integral);
    store.AddIntegral(s.id, bot.userId, o.challengerChange);
    const int after = store.AddIntegral(s.id, me.userId, o.defenderChange);
    // The change is measured from the total AddIntegral returned, so the record matches the stored
    // standing. The victory flag is the challenger's: true on this passive record means that the
    // bot won.
    records_.Add(s.id, me.userId, {0, bot.userId, true, o.victory, after - me.integral, false, s.nowMs});
    tx.Commit();
}

Response ArenaRoutes::Opponents(const Call& call) {
    auto entered = Enter(call);
    if (auto* refusal = std::get_if<Response>(&entered)) return *refusal;
    const auto& [s, me] = std::get<Entered>(entered);
    auto& store = seasons_.Store();
    // Three just above the player's place and two just under it, more of one side when the other
    // runs short; strongest first.
    auto above = store.Above(s.id, me.userId, me.integral, kOpponents);
    // Both sides are fetched at full length so that either one can fill the whole list.
    auto below = store.Below(s.id, me.userId, me.integral, kOpponents);
    std::size_t fromAbove = std::min<std::size_t>(above.size(), 3);
    std::size_t fromBelow = std::min<std::size_t>(below.size(), kOpponents - fromAbove);
    // Hands places the lower side could not fill back to the upper one. With five places, 5 above
    // and none below give 3, 0 and then 5; with 1 above and 5 below the split is 1 and 4.
    fromAbove = std::min<std::size_t>(above.size(), kOpponents - fromBelow);
    nlohmann::json list = nlohmann::json::array();
    // The list above starts with the nearest player, so it is walked backwards to put the
    // strongest first. The k-- > 0 form also copes with an empty side.
    for (std::size_t k = fromAbove; k-- > 0;) list.push_back(ParticipantJson(above[k], me.gdp));
    for (std::size_t k = 0; k < fromBelow; ++k) list.push_back(ParticipantJson(below[k], me.gdp));
    return Ok(std::move(list));
}

Response ArenaRoutes::Challenge(const Call& call) {
    auto gdp = GdpField(call.form);
    auto recipient = IdField(call.form, "recipient_id");
    // Checked before Enter, so a malformed request sets off no bot attack.
    if (!gdp || !recipient) return Error(400, kBadRequest, !gdp ? "gdp" : "recipient_id");
    auto entered = Enter(call);
    if (auto* refusal = std::get_if<Response>(&entered)) return *refusal;
    const auto& [s, me] = std::get<Entered>(entered);
    // Looked up after Enter, whose bot duel may have moved this opponent's integral.
    auto opponent = seasons_.Store().Find(s.id, *recipient);
    if (!opponent || opponent->userId == me.userId) return Refused("对手不在本期魅力城市");
    return Duel(s, me, *opponent, *gdp, true);
}

Response ArenaRoutes::Revenge(const Call& call) {
    auto gdp = GdpField(call.form);
    auto logId = IdField(call.form, "log_id");
    if (!gdp || !logId) return Error(400, kBadRequest, !gdp ? "gdp" : "log_id");
    auto entered = Enter(call);
    if (auto* refusal = std::get_if<Response>(&entered)) return *refusal;
    const auto& [s, me] = std::get<Entered>(entered);
    auto& store = seasons_.Store();
    auto tx = store.Begin();
    auto other = records_.TakeRevenge(s.id, me.userId, *logId);
    auto opponent = other ? store.Find(s.id, *other) : std::nullopt;
    // Leaves before the commit, so a revenge is not used up when there is no opponent to fight.
    if (!opponent) return Refused("这条记录不能复仇");
    // Committed here because Duel begins a transaction of its own. The revenge is spent from this
    // point on and does not use one of the day's challenges.
    tx.Commit();
    return Duel(s, me, *opponent, *gdp, false);
}

Response ArenaRoutes::Duel(const SeasonNow& s, const Participant& me, const Participant& opponent, std::int64_t gdp,
                           bool countsChallenge) {
    auto& store = seasons_.Store();
    const auto& rules = seasons_.Rules();
    auto tx = store.Begin();
    // Comes before the other writes, so a player with no challenges left changes no standing. A
    // revenge skips the count altogether.
    if (countsChallenge && !store.CountDuel(s.id, me.userId, Today(s), rules.duelsPerDay))
        return Refused("今日挑战次数已用完");
    // Stored so that later opponents of this player meet the GDP sent now.
    store.SetGdp(s.id, me.userId, gdp);
    // Uses the GDP just sent and not me.gdp, which still holds the value from before this request.
    const std::int64_t opponentGdp = FightingGdp(opponent, gdp);
    const DuelOutcome o = DecideDuel(gdp, opponentGdp, me.integral, opponent.integral);
    const int integral = store.AddIntegral(s.id, me.userId, o.challengerChange);
    const int theirs = store.AddIntegral(s.id, opponent.userId, o.defenderChange);
    records_.Add(s.id, me.userId, {0, opponent.userId, false, o.victory, integral - me.integral, false, s.nowMs});
    // A human opponent gets the mirrored record: passive, with their own change but the
    // challenger's victory flag. Bots get none.
    if (!opponent.bot)
        records_.Add(s.id, opponent.userId,
                     {0, me.userId, true, o.victory, theirs - opponent.integral, false, s.nowMs});
    // Read after CountDuel, so the answer already includes this duel.
    const auto counts = store.Counts(s.id, me.userId, Today(s), rules.duelsPerDay);
    // Both totals have moved by now, so the rank reflects the opponent's change as well.
    const int rank = store.Rank(s.id, me.userId, integral);
    tx.Commit();
    return Ok({{"victory", o.victory},
               {"recipient_gdp", opponentGdp},
               {"change", integral - me.integral},
               {"rank", rank},
               {"integral", integral},
               {"count", counts.count},
               {"limit", counts.limit}});
}

Response ArenaRoutes::History(const Call& call) {
    auto entered = Enter(call);
    if (auto* refusal = std::get_if<Response>(&entered)) return *refusal;
    const auto& [s, me] = std::get<Entered>(entered);
    const auto records = records_.Newest(s.id, me.userId, kRecords);
    // No duels yet: no list at all, and the game shows what the history is for.
    if (records.empty()) return Ok(nullptr);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : records) {
        // An opponent who cannot be found in the season still leaves an entry, with avatar 0 and
        // an empty nickname.
        const auto other = seasons_.Store().Find(s.id, r.otherId);
        list.push_back({{"id", r.id},
                        {"avatar", other ? other->avatar : 0},
                        {"time", FormatServerTime(seasons_.Settings(), r.timeMs, "%m-%d %H:%M")},
                        {"nickname", other ? other->nickname : std::string{}},
                        {"passive", r.passive},
                        {"victory", r.victory},
                        {"integral", r.change},
                        {"revenge", r.revenge}});
    }
    return Ok(std::move(list));
}

// Does not pass through Enter, so asking for the counts sets off no bot attack and still works
// once the season has ended.
Response ArenaRoutes::Counts(const Call& call) {
    const SeasonNow s = seasons_.Touch(call.now);
    if (!seasons_.Store().Find(s.id, call.caller.userId)) return Refused(kNotSignedUp);
    const auto counts = seasons_.Store().Counts(s.id, call.caller.userId, Today(s), seasons_.Rules().duelsPerDay);
    return Ok({{"count", counts.count}, {"limit", counts.limit}});
}

Response ArenaRoutes::Refill(const Call& call) {
    const SeasonNow s = seasons_.Touch(call.now);
    if (!s.running) return Refused(kSeasonOver);
    const auto& rules = seasons_.Rules();
    // The store decides and adds in one call; false means the day's refills are used up.
    if (!seasons_.Store().Refill(s.id, call.caller.userId, Today(s), rules.refillAmount, rules.refillsPerDay))
        return Refused("今日加次数已达上限");
    return Ok(nullptr);
}

}  // namespace GameServer
