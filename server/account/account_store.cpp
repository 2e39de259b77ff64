/*
 * Reads and writes the accounts table and keeps the in-memory GdpOrder in step with it. GDP
 * changes go to the table first and then to the order, while counts and comparisons are answered
 * from the order alone. A GDP written to the table by another path would leave the two apart.
 */
#include "server/account/account_store.h"

#include "server/account/gdp_order.h"

namespace GameServer {

std::int64_t AccountStore::Open(const std::string& deviceId, std::int64_t now) {
    // One moment fills both times of a new row. For a known device the conflict branch moves
    // last_seen_ms alone, so its user id and creation time stay.
    db_.Execute(
        "INSERT INTO accounts(device_id, created_ms, last_seen_ms) VALUES(?1, ?2, ?2) "
        "ON CONFLICT(device_id) DO UPDATE SET last_seen_ms = excluded.last_seen_ms",
        {deviceId, now});
    // The statement above guarantees a row, so at(0) finds one.
    const std::int64_t userId =
        AsInt(db_.Query("SELECT user_id FROM accounts WHERE device_id = ?1", {deviceId}).at(0).at(0));
    auto& order = db_.Keep<GdpOrder>();
    // A returning account is already in the order and keeps its GDP.
    if (!order.Has(userId)) order.Set(userId, "0");  // a new account's GDP
    return userId;
}

void AccountStore::SetLastSeen(std::int64_t userId, std::int64_t now) {
    db_.Execute("UPDATE accounts SET last_seen_ms = ?2 WHERE user_id = ?1", {userId, now});
}

void AccountStore::CountHeartBeat(std::int64_t userId) {
    db_.Execute("UPDATE accounts SET heartbeats = heartbeats + 1 WHERE user_id = ?1", {userId});
}

std::int64_t AccountStore::HeartBeats(const std::string& deviceId) {
    auto rows = db_.Query("SELECT heartbeats FROM accounts WHERE device_id = ?1", {deviceId});
    return rows.empty() ? 0 : AsInt(rows[0][0]);
}

void AccountStore::SetGdp(std::int64_t userId, const std::string& gdp) {
    // An unknown user id updates no row and must not enter the order, or AccountCount would
    // include an account that does not exist.
    if (db_.Execute("UPDATE accounts SET gdp = ?2 WHERE user_id = ?1", {userId, gdp}) == 1)
        db_.Keep<GdpOrder>().Set(userId, gdp);
}

std::int64_t AccountStore::AccountCount() { return db_.Keep<GdpOrder>().Accounts(); }

std::int64_t AccountStore::LowerGdpCount(std::int64_t userId, const std::string& gdp) {
    const auto& order = db_.Keep<GdpOrder>();
    // Lower counts the account too when its stored GDP is below the given text. Once SetGdp has
    // stored that same text, nothing is taken off.
    return order.Lower(gdp) - (order.IsLower(userId, gdp) ? 1 : 0);  // the account itself is not counted
}

std::string AccountStore::Nickname(std::int64_t userId) {
    // The account must exist: at(0) throws on an empty result.
    return AsText(db_.Query("SELECT nickname FROM accounts WHERE user_id = ?1", {userId}).at(0).at(0));
}

void AccountStore::SetNickname(std::int64_t userId, const std::string& nickname) {
    if (db_.Execute("UPDATE accounts SET nickname = ?2 WHERE user_id = ?1", {userId, nickname}) > 0)
        db_.NoteChange(kNicknameChanges);
}

}  // namespace GameServer
