/*
 * Holds the seasons, participants, claims and results in the charm_* tables. Limits and one-time
 * rules sit in the WHERE clause of the statement that makes the change, so the number of changed
 * or returned rows tells whether it was allowed. Methods that change an integral or add a
 * participant also pass it on to the SeasonOrder, which Rank reads instead of the table; a new
 * write to integrals must do the same. A season is created, filled with bots, moved on by Drift
 * and finally settled, after which Pending and Collect work on its results alone.
 */
#include "server/charm_city/season_store.h"

#include <exception>

#include "server/charm_city/season_order.h"

namespace GameServer {

namespace {

// A participant's columns; a player's name is the account's current nickname.
constexpr const char* kShown =
    "SELECT p.user_id, p.is_bot, CASE WHEN p.is_bot = 1 THEN p.nickname ELSE COALESCE(a.nickname, '') END, "
    "p.avatar, p.gdp, p.integral FROM charm_participants p "
    "LEFT JOIN accounts a ON p.is_bot = 0 AND a.user_id = p.user_id ";

// kShown ends with a space, so `rest` can start right at its WHERE.
std::string Shown(const char* rest) { return std::string(kShown) + rest; }

// Reads by position: the order here must stay that of the columns in kShown.
Participant ToParticipant(const Database::Row& row) {
    return {AsInt(row[0]),  AsInt(row[1]) == 1,
            AsText(row[2]), static_cast<int>(AsInt(row[3])),
            AsInt(row[4]),  static_cast<int>(AsInt(row[5]))};
}

std::vector<Participant> ToParticipants(const std::vector<Database::Row>& rows) {
    std::vector<Participant> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(ToParticipant(row));
    return out;
}

}  // namespace

// IMMEDIATE takes SQLite's write lock at the start, so what is read inside cannot be changed by
// another connection before the writes that depend on it.
SeasonStore::Transaction::Transaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }
SeasonStore::Transaction::~Transaction() {
    // Runs while a failed statement's error travels out: it must never throw. A full disk has
    // already rolled the transaction back, and a failing ROLLBACK leaves nothing more to undo.
    if (done_ || !db_.InTransaction()) return;
    try {
        db_.Execute("ROLLBACK");
    } catch (const std::exception&) {
    }
}
void SeasonStore::Transaction::Commit() {
    db_.Execute("COMMIT");
    // Set only after COMMIT has succeeded; if it throws, the destructor still sees an open
    // transaction and rolls it back.
    done_ = true;
}

std::int64_t SeasonStore::ClockOffset() {
    auto rows = db_.Query("SELECT offset_ms FROM charm_clock WHERE id = 1");
    // The row appears with the first MoveClock; until then the clock is not shifted.
    return rows.empty() ? 0 : AsInt(rows[0][0]);
}

void SeasonStore::MoveClock(std::int64_t byMs) {
    // Moves add up: 60 minutes and then 30 leave the clock 90 minutes ahead.
    db_.Execute(
        "INSERT INTO charm_clock(id, offset_ms) VALUES(1, ?1) "
        "ON CONFLICT(id) DO UPDATE SET offset_ms = offset_ms + excluded.offset_ms",
        {byMs});
}

bool SeasonStore::CreateSeason(std::int64_t season, std::int64_t startMs, std::int64_t endMs) {
    // True only for the call that inserted the row, so a caller can tell a new season from one
    // that was already there.
    return db_.Execute("INSERT OR IGNORE INTO charm_seasons(season_id, start_ms, end_ms) VALUES(?1, ?2, ?3)",
                       {season, startMs, endMs}) == 1;
}

void SeasonStore::AddBot(std::int64_t season, std::int64_t id, const std::string& nickname, int avatar, int gdpPerMille,
                         int ratePerHour, int integral) {
    // The order is told only of a row that was really inserted. For a bot already there, Set would
    // put its starting integral over the one it has climbed to.
    if (db_.Execute("INSERT OR IGNORE INTO charm_participants(season_id, user_id, is_bot, nickname, avatar, gdp, rate, "
                    "integral) "
                    "VALUES(?1, ?2, 1, ?3, ?4, ?5, ?6, ?7)",
                    {season, id, nickname, std::int64_t{avatar}, std::int64_t{gdpPerMille}, std::int64_t{ratePerHour},
                     std::int64_t{integral}}) == 1)
        db_.Keep<SeasonOrder>().Set(season, id, integral);
}

std::vector<std::int64_t> SeasonStore::UnsettledBefore(std::int64_t season) {
    std::vector<std::int64_t> seasons;
    for (const auto& row : db_.Query(
             "SELECT season_id FROM charm_seasons WHERE season_id < ?1 AND settled = 0 ORDER BY season_id", {season}))
        seasons.push_back(AsInt(row[0]));
    return seasons;
}

bool SeasonStore::Settle(std::int64_t season) {
    // The flag is the guard: a second call changes no row and stops before writing results twice.
    // Places are numbered over bots and players together and the bots dropped afterwards, so a
    // player behind two bots gets rank 3. Both statements belong in one transaction, or a failure
    // between them would leave a settled season without results.
    if (db_.Execute("UPDATE charm_seasons SET settled = 1 WHERE season_id = ?1 AND settled = 0", {season}) != 1)
        return false;
    // Only players who scored have something to collect: an integral of 0 means nothing to settle.
    db_.Execute(
        "INSERT INTO charm_results(season_id, user_id, integral, rank) "
        "SELECT season_id, user_id, integral, place FROM ("
        "  SELECT season_id, user_id, integral, is_bot, "
        "         ROW_NUMBER() OVER (ORDER BY integral DESC, user_id) AS place "
        "  FROM charm_participants WHERE season_id = ?1) "
        "WHERE is_bot = 0 AND integral > 0",
        {season});
    return true;
}

void SeasonStore::Drift(std::int64_t season, std::int64_t hour) {
    // Run inside the keeper's transaction: the bots and the season's mark move together.
    auto rows = db_.Query("SELECT drift_hour FROM charm_seasons WHERE season_id = ?1", {season});
    // An hour already reached, or an earlier one, does nothing, so integrals are neither raised
    // twice nor lowered when the hour goes back.
    if (rows.empty() || AsInt(rows[0][0]) >= hour) return;
    auto& order = db_.Keep<SeasonOrder>();
    // The missed hours are paid in one step: from drift hour 10 to 13, a bot with rate 4 gains 12.
    // RETURNING gives the new integrals, which the order needs.
    for (const auto& bot : db_.Query("UPDATE charm_participants SET integral = integral + rate * ?2 "
                                     "WHERE season_id = ?1 AND is_bot = 1 RETURNING user_id, integral",
                                     {season, hour - AsInt(rows[0][0])}))
        order.Set(season, AsInt(bot[0]), AsInt(bot[1]));
    db_.Execute("UPDATE charm_seasons SET drift_hour = ?2 WHERE season_id = ?1", {season, hour});
}

void SeasonStore::SignUp(std::int64_t season, std::int64_t userId, std::int64_t gdp) {
    // A second sign-up replaces the GDP alone; integral, duel counts and refills stay. The
    // condition on the update keeps a bot's row as it is, since its gdp column holds thousandths
    // and not an amount.
    db_.Execute(
        "INSERT INTO charm_participants(season_id, user_id, is_bot, gdp) VALUES(?1, ?2, 0, ?3) "
        "ON CONFLICT(season_id, user_id) DO UPDATE SET gdp = excluded.gdp WHERE is_bot = 0",
        {season, userId, gdp});
    db_.Keep<SeasonOrder>().Join(season, userId);
}

void SeasonStore::SetGdp(std::int64_t season, std::int64_t userId, std::int64_t gdp) {
    // GDP plays no part in the ranking, so the order need not hear of it.
    db_.Execute("UPDATE charm_participants SET gdp = ?3 WHERE season_id = ?1 AND user_id = ?2 AND is_bot = 0",
                {season, userId, gdp});
}

std::optional<Participant> SeasonStore::Find(std::int64_t season, std::int64_t userId) {
    // Finds bots as well as players; a bot's gdp is still in thousandths here.
    auto rows = db_.Query(Shown("WHERE p.season_id = ?1 AND p.user_id = ?2"), {season, userId});
    if (rows.empty()) return std::nullopt;
    return ToParticipant(rows[0]);
}

int SeasonStore::Rank(std::int64_t season, std::int64_t userId, int integral) {
    // The place is counted for the integral passed in, so it must be the player's current one and
    // not a value read before a duel.
    return static_cast<int>(db_.Keep<SeasonOrder>().Place(db_, season, userId, integral));
}

// The leaderboard is asked for far more often than it changes: the last read is answered again
// while no participant and no player's name has changed since (a heartbeat or a last-seen write
// leaves it). Reads inside a transaction are not kept (its rows may still be rolled back).
const std::vector<Participant>& SeasonStore::Top(std::int64_t season, int count) {
    const bool settled = !db_.InTransaction();
    // Taken before the query, so a change that lands in between leaves the kept rows marked as old
    // instead of passing for current.
    const std::pair<std::int64_t, std::int64_t> changes{db_.Changes("charm_participants"),
                                                        db_.Changes(kNicknameChanges)};
    if (settled && top_.season == season && top_.count == count && top_.changes == changes) return top_.rows;
    auto rows = ToParticipants(db_.Query(Shown("WHERE p.season_id = ?1 ORDER BY p.integral DESC, p.user_id LIMIT ?2"),
                                         {season, std::int64_t{count}}));
    // Rows read inside a transaction get the mark -1, -1, which is meant to match no real counts,
    // so the next call reads again. The raised `read` tells holders of derived data, such as the
    // leaderboard text, that the rows were replaced. The returned reference shows new content
    // after such a replacement, so it should not be kept across calls.
    top_ = {season, count, settled ? changes : decltype(changes){-1, -1}, std::move(rows), top_.read + 1};
    return top_.rows;
}

// The neighbours are read in two index ranges each, the equal integrals first and then the rest,
// so neither walks a long run of equal integrals (everyone has 0 when a season starts).
std::vector<Participant> SeasonStore::Above(std::int64_t season, std::int64_t userId, int integral, int count) {
    // Nearest neighbour first. For user 5 with 100 points, user 4 with 100 comes before user 3
    // with 100, and both come before anyone with 110.
    auto rows = db_.Query(Shown("WHERE p.season_id = ?1 AND p.integral = ?3 AND p.user_id < ?2 "
                                "ORDER BY p.user_id DESC LIMIT ?4"),
                          {season, userId, std::int64_t{integral}, std::int64_t{count}});
    // Only the places still open are asked for. Among equal higher integrals the larger id ranks
    // lower and is therefore nearer, hence the descending id.
    if (static_cast<int>(rows.size()) < count) {
        auto more =
            db_.Query(Shown("WHERE p.season_id = ?1 AND p.integral > ?2 ORDER BY p.integral, p.user_id DESC "
                            "LIMIT ?3"),
                      {season, std::int64_t{integral}, std::int64_t{count} - static_cast<std::int64_t>(rows.size())});
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return ToParticipants(rows);
}

// The mirror of Above: equal integrals with a larger id first, then lower integrals from the
// highest down, again nearest first.
std::vector<Participant> SeasonStore::Below(std::int64_t season, std::int64_t userId, int integral, int count) {
    auto rows = db_.Query(Shown("WHERE p.season_id = ?1 AND p.integral = ?3 AND p.user_id > ?2 "
                                "ORDER BY p.user_id LIMIT ?4"),
                          {season, userId, std::int64_t{integral}, std::int64_t{count}});
    if (static_cast<int>(rows.size()) < count) {
        auto more =
            db_.Query(Shown("WHERE p.season_id = ?1 AND p.integral < ?2 ORDER BY p.integral DESC, p.user_id "
                            "LIMIT ?3"),
                      {season, std::int64_t{integral}, std::int64_t{count} - static_cast<std::int64_t>(rows.size())});
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return ToParticipants(rows);
}

// Returns the integral now stored, not the change made: 5 points with a delta of -10 end at 0. A
// participant that does not exist also gives 0.
int SeasonStore::AddIntegral(std::int64_t season, std::int64_t userId, int delta) {
    auto rows = db_.Query(
        "UPDATE charm_participants SET integral = MAX(0, integral + ?3) WHERE season_id = ?1 AND user_id = ?2 "
        "RETURNING integral",
        {season, userId, std::int64_t{delta}});
    if (rows.empty()) return 0;
    // The order gets the value the table returned, after the floor at 0, so the two cannot
    // disagree about a loss that was cut short.
    db_.Keep<SeasonOrder>().Set(season, userId, AsInt(rows[0][0]));
    return static_cast<int>(AsInt(rows[0][0]));
}

DuelCounts SeasonStore::Counts(std::int64_t season, std::int64_t userId, const std::string& day, int perDay) {
    // Reads without resetting anything. With 5 a day, 3 used and 5 extra, today gives 3 of 10; the
    // next day the same row gives 0 of 5.
    auto rows = db_.Query(
        "SELECT CASE WHEN duel_day = ?3 THEN duels_used ELSE 0 END, "
        "?4 + CASE WHEN duel_day = ?3 THEN extra_limit ELSE 0 END "
        "FROM charm_participants WHERE season_id = ?1 AND user_id = ?2",
        {season, userId, day, std::int64_t{perDay}});
    if (rows.empty()) return {0, perDay};
    return {static_cast<int>(AsInt(rows[0][0])), static_cast<int>(AsInt(rows[0][1]))};
}

// Counts one challenge and returns the new counts. The CASE expressions all see the row as it was
// before the update, so they can compare the old duel_day although the same statement sets it to
// today.
std::optional<DuelCounts> SeasonStore::CountDuel(std::int64_t season, std::int64_t userId, const std::string& day,
                                                 int perDay) {
    // One statement: a row of an earlier day starts today at one challenge (its refills gone); a
    // row of today counts up only while the used ones are below the day's limit.
    auto rows = db_.Query(
        "UPDATE charm_participants SET "
        "duels_used = CASE WHEN duel_day = ?3 THEN duels_used + 1 ELSE 1 END, "
        "extra_limit = CASE WHEN duel_day = ?3 THEN extra_limit ELSE 0 END, "
        "refills = CASE WHEN duel_day = ?3 THEN refills ELSE 0 END, "
        "duel_day = ?3 "
        "WHERE season_id = ?1 AND user_id = ?2 AND is_bot = 0 "
        "AND ?4 + CASE WHEN duel_day = ?3 THEN extra_limit ELSE 0 END > CASE WHEN duel_day = ?3 THEN duels_used ELSE 0 "
        "END "
        "RETURNING duels_used, ?4 + extra_limit",
        {season, userId, day, std::int64_t{perDay}});
    // Nothing was counted: the day's limit is used up, or the player has no row in this season.
    // The caller must not let the duel go ahead as a challenge.
    if (rows.empty()) return std::nullopt;
    return DuelCounts{static_cast<int>(AsInt(rows[0][0])), static_cast<int>(AsInt(rows[0][1]))};
}

bool SeasonStore::Refill(std::int64_t season, std::int64_t userId, const std::string& day, int amount, int maxRefills) {
    // With 5 a day, an amount of 5 and two refills, the limit goes from 5 to 10 to 15 and a third
    // refill changes nothing. On a row of an earlier day, duels_used must go to 0 here too,
    // because duel_day moves to today and old challenges would otherwise count against it.
    return db_.Execute(
               "UPDATE charm_participants SET "
               "extra_limit = CASE WHEN duel_day = ?3 THEN extra_limit + ?4 ELSE ?4 END, "
               "refills = CASE WHEN duel_day = ?3 THEN refills + 1 ELSE 1 END, "
               "duels_used = CASE WHEN duel_day = ?3 THEN duels_used ELSE 0 END, "
               "duel_day = ?3 "
               "WHERE season_id = ?1 AND user_id = ?2 AND is_bot = 0 "
               "AND CASE WHEN duel_day = ?3 THEN refills ELSE 0 END < ?5",
               {season, userId, day, std::int64_t{amount}, std::int64_t{maxRefills}}) == 1;
}

bool SeasonStore::BotAttackDue(std::int64_t season, std::int64_t userId, std::int64_t hour, int every) {
    // Checks and takes the turn at once: with `every` 3 and a last attack at hour 10, hour 13 is
    // due and becomes the new mark. A caller that gets true has used up the turn. A long absence
    // brings one attack, not one for each interval missed.
    return db_.Execute(
               "UPDATE charm_participants SET attack_hour = ?3 "
               "WHERE season_id = ?1 AND user_id = ?2 AND is_bot = 0 AND attack_hour + ?4 <= ?3",
               {season, userId, hour, std::int64_t{every}}) == 1;
}

std::vector<int> SeasonStore::Claimed(std::int64_t season, std::int64_t userId) {
    std::vector<int> ids;
    // No order is asked for; ClaimedWords sets one bit per id, so it does not need one.
    for (const auto& row :
         db_.Query("SELECT integral_id FROM charm_claims WHERE season_id = ?1 AND user_id = ?2", {season, userId}))
        ids.push_back(static_cast<int>(AsInt(row[0])));
    return ids;
}

// The SELECT yields a row only if the participant qualifies, and the conflict clause drops a
// repeat, so false covers both cases. The conflict clause relies on a unique key over season,
// player and id.
bool SeasonStore::Claim(std::int64_t season, std::int64_t userId, int id, int threshold) {
    // One statement: the claim lands only for a participant who reached the threshold, once.
    return db_.Execute(
               "INSERT INTO charm_claims(season_id, user_id, integral_id) "
               "SELECT season_id, user_id, ?3 FROM charm_participants "
               "WHERE season_id = ?1 AND user_id = ?2 AND is_bot = 0 AND integral >= ?4 "
               "ON CONFLICT DO NOTHING",
               {season, userId, std::int64_t{id}, std::int64_t{threshold}}) == 1;
}

std::optional<SettledResult> SeasonStore::Pending(std::int64_t userId) {
    // The newest uncollected season wins. With seasons 3 and 4 open, 4 is shown first, and 3
    // follows once 4 is collected.
    auto rows = db_.Query(
        "SELECT integral, rank, season_id FROM charm_results WHERE user_id = ?1 AND collected = 0 "
        "ORDER BY season_id DESC LIMIT 1",
        {userId});
    if (rows.empty()) return std::nullopt;
    return SettledResult{static_cast<int>(AsInt(rows[0][0])), static_cast<int>(AsInt(rows[0][1])), AsInt(rows[0][2])};
}

bool SeasonStore::Collect(std::int64_t userId) {
    // Picks the season by the same rule as Pending, so it collects the result that Pending shows
    // at that moment and leaves older ones open.
    return db_.Execute(
               "UPDATE charm_results SET collected = 1 WHERE user_id = ?1 AND collected = 0 AND season_id = "
               "(SELECT MAX(season_id) FROM charm_results WHERE user_id = ?1 AND collected = 0)",
               {userId}) == 1;
}

bool SeasonStore::Due(std::int64_t season, std::int64_t hour) {
    // Only reads. True while an earlier season waits to be settled, or while this season has no
    // row yet or its bots have not drifted up to `hour`.
    return AsInt(db_.Query("SELECT EXISTS(SELECT 1 FROM charm_seasons WHERE season_id < ?1 AND settled = 0) "
                           "OR NOT EXISTS(SELECT 1 FROM charm_seasons WHERE season_id = ?1 AND drift_hour >= ?2)",
                           {season, hour})
                     .at(0)
                     .at(0)) != 0;
}

std::int64_t SeasonStore::Participants(std::int64_t season) {
    // Bots are counted along with the players.
    return AsInt(db_.Query("SELECT COUNT(*) FROM charm_participants WHERE season_id = ?1", {season}).at(0).at(0));
}

}  // namespace GameServer
