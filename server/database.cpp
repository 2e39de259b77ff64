#include "server/database.h"

#include <stdexcept>

namespace GameServer {

namespace {

// Schema steps: step n brings user_version n-1 to n. Only ever append.
constexpr const char* kMigrations[] = {
    // 1: accounts by device, the once-per-day counters, usage statistics.
    R"sql(
    CREATE TABLE accounts(
        user_id      INTEGER PRIMARY KEY AUTOINCREMENT,
        device_id    TEXT NOT NULL UNIQUE,
        nickname     TEXT NOT NULL DEFAULT '',
        gdp          TEXT NOT NULL DEFAULT '0',
        created_ms   INTEGER NOT NULL,
        last_seen_ms INTEGER NOT NULL,
        heartbeats   INTEGER NOT NULL DEFAULT 0,
        offline_ms   INTEGER
    );
    INSERT INTO sqlite_sequence(name, seq) VALUES('accounts', 100000);
    CREATE TABLE counters(
        user_id INTEGER NOT NULL REFERENCES accounts(user_id),
        idx     INTEGER NOT NULL,
        day     TEXT NOT NULL,
        used    INTEGER NOT NULL,
        PRIMARY KEY(user_id, idx)
    );
    CREATE TABLE statistics(
        kind  TEXT NOT NULL,
        item  INTEGER NOT NULL,
        day   TEXT NOT NULL,
        count INTEGER NOT NULL,
        PRIMARY KEY(kind, item, day)
    );
    )sql",
    // 2: the piece ads each account watched of each supervisor on its last day.
    R"sql(
    CREATE TABLE supervisor_ads(
        user_id    INTEGER NOT NULL REFERENCES accounts(user_id),
        supervisor INTEGER NOT NULL,
        day        TEXT NOT NULL,
        used       INTEGER NOT NULL,
        PRIMARY KEY(user_id, supervisor)
    );
    )sql",
    // 3: towers, friendships, friend applications, the helps of each server day, the bots' invites.
    R"sql(
    CREATE TABLE towers(
        user_id    INTEGER PRIMARY KEY REFERENCES accounts(user_id),
        floor      INTEGER NOT NULL,
        next_now   INTEGER NOT NULL,
        next_max   INTEGER NOT NULL,
        avatar     INTEGER NOT NULL,
        built_day  TEXT NOT NULL,
        created_ms INTEGER NOT NULL,
        grown_ms   INTEGER NOT NULL
    );
    CREATE TABLE friendships(
        user_id   INTEGER NOT NULL REFERENCES accounts(user_id),
        friend_id INTEGER NOT NULL REFERENCES accounts(user_id),
        since_ms  INTEGER NOT NULL,
        PRIMARY KEY(user_id, friend_id)
    );
    CREATE TABLE friend_applications(
        from_id    INTEGER NOT NULL REFERENCES accounts(user_id),
        to_id      INTEGER NOT NULL REFERENCES accounts(user_id),
        remark     TEXT NOT NULL,
        created_ms INTEGER NOT NULL,
        PRIMARY KEY(from_id, to_id)
    );
    CREATE INDEX friend_applications_to ON friend_applications(to_id);
    CREATE TABLE tower_helps(
        helper INTEGER NOT NULL,
        friend INTEGER NOT NULL,
        day    TEXT NOT NULL,
        PRIMARY KEY(helper, friend, day)
    );
    CREATE TABLE bot_invites(
        bot_id  INTEGER NOT NULL,
        user_id INTEGER NOT NULL,
        PRIMARY KEY(bot_id, user_id)
    );
    )sql",
    // 4: the charm-city seasons (participants, bots among them, one-time claims, settled results,
    // the debug offset of the season clock) and the arena's duel records.
    R"sql(
    CREATE TABLE charm_seasons(
        season_id  INTEGER PRIMARY KEY,
        start_ms   INTEGER NOT NULL,
        end_ms     INTEGER NOT NULL,
        drift_hour INTEGER NOT NULL DEFAULT 0,
        settled    INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE charm_participants(
        season_id   INTEGER NOT NULL,
        user_id     INTEGER NOT NULL,
        is_bot      INTEGER NOT NULL,
        nickname    TEXT NOT NULL DEFAULT '',
        avatar      INTEGER NOT NULL DEFAULT 0,
        gdp         INTEGER NOT NULL DEFAULT 0,
        rate        INTEGER NOT NULL DEFAULT 0,
        integral    INTEGER NOT NULL DEFAULT 0,
        duel_day    TEXT NOT NULL DEFAULT '',
        duels_used  INTEGER NOT NULL DEFAULT 0,
        extra_limit INTEGER NOT NULL DEFAULT 0,
        refills     INTEGER NOT NULL DEFAULT 0,
        attack_hour INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY(season_id, user_id)
    );
    CREATE INDEX charm_participants_rank ON charm_participants(season_id, integral DESC, user_id);
    CREATE TABLE charm_claims(
        season_id   INTEGER NOT NULL,
        user_id     INTEGER NOT NULL,
        integral_id INTEGER NOT NULL,
        PRIMARY KEY(season_id, user_id, integral_id)
    );
    CREATE TABLE charm_results(
        season_id INTEGER NOT NULL,
        user_id   INTEGER NOT NULL,
        integral  INTEGER NOT NULL,
        rank      INTEGER NOT NULL,
        collected INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY(season_id, user_id)
    );
    CREATE TABLE charm_clock(
        id        INTEGER PRIMARY KEY CHECK(id = 1),
        offset_ms INTEGER NOT NULL
    );
    CREATE TABLE arena_records(
        id        INTEGER PRIMARY KEY AUTOINCREMENT,
        season_id INTEGER NOT NULL,
        user_id   INTEGER NOT NULL,
        other_id  INTEGER NOT NULL,
        passive   INTEGER NOT NULL,
        victory   INTEGER NOT NULL,
        change    INTEGER NOT NULL,
        revenge   INTEGER NOT NULL DEFAULT 0,
        time_ms   INTEGER NOT NULL
    );
    CREATE INDEX arena_records_by_user ON arena_records(user_id, season_id, id);
    )sql",
    // 5: the live streams each account ran and the lives it got back by video on its last day.
    R"sql(
    CREATE TABLE ecom_lives(
        user_id INTEGER PRIMARY KEY REFERENCES accounts(user_id),
        day     TEXT NOT NULL,
        used    INTEGER NOT NULL,
        added   INTEGER NOT NULL
    );
    )sql",
    // 6: the live anchor each account shows to other players.
    R"sql(
    CREATE TABLE live_anchors(
        user_id   INTEGER PRIMARY KEY REFERENCES accounts(user_id),
        avatar_id INTEGER NOT NULL
    );
    )sql",
};
// Ties the list to the version the header declares: Migrate indexes the array up to
// kSchemaVersion, so a step appended without raising that number, or the reverse, does not
// compile.
static_assert(std::size(kMigrations) == Database::kSchemaVersion);

}  // namespace

std::optional<Database> Database::Open(const std::filesystem::path& file, std::string* error) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the handle carries the
        // message and still has to be closed. It is null only when none could be allocated, and
        // closing null does nothing.
        if (error) *error = raw ? sqlite3_errmsg(raw) : "cannot open database";
        sqlite3_close(raw);
        return std::nullopt;
    }
    // From here db owns the handle, so each later return or exception closes it through the
    // destructor.
    Database db(raw);
    sqlite3_busy_timeout(raw, 2000);
    // A value kept during a transaction may rest on writes that the rollback undoes, and the hook
    // does not say which, so all slots go stale. The change counts are not wound back. Both hooks
    // get the address of the object behind kept_, not of db, because db itself moves into the
    // returned optional.
    sqlite3_rollback_hook(
        raw,
        [](void* slots) {
            for (auto& [type, slot] : static_cast<KeptSlots*>(slots)->slots) slot.stale = true;
        },
        db.kept_.get());
    // Runs once for each row inserted, updated or deleted, so one statement that updates 50 rows
    // raises its table's count by 50.
    sqlite3_update_hook(
        raw,
        [](void* slots, int, const char*, const char* table, sqlite3_int64) {
            CountChange(*static_cast<KeptSlots*>(slots), table);
        },
        db.kept_.get());
    try {
        // One connection uses the file at a time (what is kept beside the tables would not see
        // another's writes): it holds the file's lock until it closes, so no statement takes and
        // drops the file locks again (a third of a heartbeat's CPU), and a second server on the
        // same folder is refused rather than served stale counts. The write that passes the
        // checkpoint size waits for the disk's flush with every other request behind it: every
        // 10,000 pages (40 MB of log) rather than every 1,000, so one write in ten thousand waits.
        db.ExecScript(
            "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
            "PRAGMA wal_autocheckpoint=10000; PRAGMA foreign_keys=ON;");
        // Migrate has filled in the error itself when it returns false; failures of SQL arrive as
        // exceptions below.
        if (!db.Migrate(error)) return std::nullopt;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return db;
}

// Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
// statements, which would leave the file open and locked.
Database::~Database() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    if (db_) sqlite3_close(db_);
}

// A reader remembers the count beside what it read and reads again when the two differ. Only a
// difference has meaning, not the size of the number; a name not counted yet gives 0.
std::int64_t Database::Changes(std::string_view what) const {
    auto it = kept_->changes.find(what);
    return it == kept_->changes.end() ? 0 : it->second;
}

// Raises the same counts as the update hook, under a name the caller chooses.
void Database::NoteChange(std::string_view what) { CountChange(*kept_, what); }

void Database::CountChange(KeptSlots& slots, std::string_view what) {
    if (auto it = slots.changes.find(what); it != slots.changes.end())
        ++it->second;
    else
        slots.changes.emplace(what, 1);
}

// The key is the whole SQL text and entries stay until the connection closes, so values belong in
// parameters: written into the text, each new value would add another statement. Only the first
// statement of a text is compiled; several at once need ExecScript. The returned pointer stays
// owned by the map.
sqlite3_stmt* Database::Prepared(std::string_view sql) {
    auto it = statements_.find(std::string(sql));
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    statements_.emplace(std::string(sql), stmt);
    return stmt;
}

// Runs the statements in order and stops at the first failure. Those before it keep their effect
// unless the script runs inside a transaction that is then rolled back.
void Database::ExecScript(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is SQLite's own allocation, so it is copied and freed before the throw.
        std::string text = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// A newly created file reports 0, which makes Migrate run the steps from the first.
int Database::SchemaVersion() { return static_cast<int>(AsInt(Query("PRAGMA user_version").at(0).at(0))); }

bool Database::Migrate(std::string* error) {
    int version = SchemaVersion();
    // A file from a newer schema is left as it is, since there are no steps back down.
    if (version > kSchemaVersion) {
        if (error) *error = "database schema " + std::to_string(version) + " is newer than this server";
        return false;
    }
    // The step index equals the version it starts from: a file at version 4 runs kMigrations[4]
    // and kMigrations[5] and ends at 6. A file already at kSchemaVersion skips the loop.
    for (int step = version; step < kSchemaVersion; ++step) {
        // Each step has its own transaction, and user_version is written inside it, so tables and
        // number change together. If step 5 fails, the file stays at 4 with the earlier steps
        // committed, and the next opening resumes there.
        ExecScript("BEGIN IMMEDIATE");
        try {
            ExecScript(kMigrations[step]);
            ExecScript(("PRAGMA user_version = " + std::to_string(step + 1)).c_str());
            ExecScript("COMMIT");
        } catch (...) {
            // Called directly, not through ExecScript, because SQLite may have ended the
            // transaction already; a throw from this failed ROLLBACK would replace the error that
            // matters.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    return true;
}

namespace {

// Leaves a reused statement ready for its next run, whatever happened in this one.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() {
        // Without the reset, a statement abandoned midway would keep its read open and refuse new
        // bindings. Clearing also keeps old values from reaching a later run that binds fewer.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// SQLite numbers parameters from 1, so params[0] is ?1. A parameter without a value reads as NULL;
// a value without a parameter is an error and throws.
void Bind(sqlite3* db, const std::vector<Database::Value>& params, Statement& out) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        int at = static_cast<int>(i + 1);
        const auto& v = params[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(v))
            rc = sqlite3_bind_null(out.stmt, at);
        else if (auto* n = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(out.stmt, at, *n);
        else if (auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(out.stmt, at, *d);
        else {
            const auto& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement does not depend on
            // how long the caller's string lives.
            rc = sqlite3_bind_text(out.stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
}

}  // namespace

// Steps the statement to its end and copies the rows out, so the result stays valid after the
// statement is reused. Writes run through here too and give no rows. An error midway throws, and
// the rows gathered so far are dropped.
std::vector<Database::Row> Database::Query(std::string_view sql, const std::vector<Value>& params) {
    Statement st{Prepared(sql)};
    Bind(db_, params, st);
    std::vector<Row> rows;
    for (;;) {
        int rc = sqlite3_step(st.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db_));
        Row row;
        int columns = sqlite3_column_count(st.stmt);
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            // The type is asked for each value, since SQLite types values rather than columns: one
            // column may give a number in one row and text in the next.
            switch (sqlite3_column_type(st.stmt, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(st.stmt, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(st.stmt, c));
                    break;
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                default: {
                    // The text is fetched before its size because fetching may convert the value,
                    // and the size must be that of the converted bytes. Passing the length keeps
                    // any zero bytes inside.
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, c));
                    row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st.stmt, c))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The count is that of the latest INSERT, UPDATE or DELETE, so it has meaning only for those;
// another kind of statement leaves the previous number standing. An upsert whose WHERE rejects the
// row gives 0, which is how CounterStore::Spend learns that no use was left.
int Database::Execute(std::string_view sql, const std::vector<Value>& params) {
    Query(sql, params);
    return sqlite3_changes(db_);
}

// Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. Text is not parsed, so "12" gives
// the fallback, as NULL does.
std::int64_t AsInt(const Database::Value& v, std::int64_t fallback) {
    if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return fallback;
}

// Integers are written in decimal; NULL and floating-point values give an empty string.
std::string AsText(const Database::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    return {};
}

}  // namespace GameServer
