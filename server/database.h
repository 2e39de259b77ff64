#pragma once
// The server's store: one SQLite file, its schema versioned through "PRAGMA user_version".
// Every statement binds its values; no text from a request is ever spliced into SQL.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace GameServer {

class Database;

// A change the accounts count themselves (Database::NoteChange): a player's nickname, which other
// domains' kept reads show (the leaderboard).
inline constexpr const char* kNicknameChanges = "accounts.nickname";

// What the server keeps beside the tables to answer without a scan (a count, an order): built from
// the tables when first asked for, kept up to date by the stores that write, and built again after
// any transaction rolls back (the kept copy may hold writes the tables lost).
class Kept {
public:
    virtual ~Kept() = default;
};

class Database {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
    using Row = std::vector<Value>;

    static constexpr int kSchemaVersion = 6;

    // Opens (creating when absent) and brings the schema up to kSchemaVersion. Nothing on failure.
    static std::optional<Database> Open(const std::filesystem::path& file, std::string* error);
    Database(Database&& other) noexcept
        : db_(other.db_), statements_(std::move(other.statements_)), kept_(std::move(other.kept_)) {
        other.db_ = nullptr;
        other.statements_.clear();
    }
    Database& operator=(Database&&) = delete;
    ~Database();

    // Runs one statement with bound parameters (?1, ?2, ...) and returns every row.
    std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params = {});
    // Runs one statement; answers the number of rows it changed.
    int Execute(std::string_view sql, const std::vector<Value>& params = {});
    // True while a transaction is open: SQLite ends one by itself when a statement in it fails
    // with a full disk, an I/O error or a lack of memory.
    bool InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }
    // Changes to `what` since the database opened: a count that only grows, so a read kept while
    // it holds the same value (outside a transaction) reads the same rows again. For a table it
    // counts every row inserted, updated or deleted (rolled back too); a store counts a change of
    // its own name (a column that other tables' reads show) with NoteChange.
    std::int64_t Changes(std::string_view what) const;
    void NoteChange(std::string_view what);
    int SchemaVersion();

    // The kept copy of type T (constructed from this database), built again when a rollback has
    // made it stale.
    template <class T>
    T& Keep() {
        auto& slot = kept_->slots[std::type_index(typeid(T))];
        if (!slot.value || slot.stale) {
            slot.stale = false;
            slot.value = std::make_unique<T>(*this);
        }
        return static_cast<T&>(*slot.value);
    }

private:
    struct KeptSlot {
        std::unique_ptr<Kept> value;
        bool stale = false;
    };
    // On the heap: SQLite's rollback and update hooks point at it, and the database may move.
    struct KeptSlots {
        std::unordered_map<std::type_index, KeptSlot> slots;
        std::map<std::string, std::int64_t, std::less<>> changes;
    };

    explicit Database(sqlite3* db) : db_(db) {}
    static void CountChange(KeptSlots& slots, std::string_view what);
    bool Migrate(std::string* error);
    void ExecScript(const char* sql);

    sqlite3_stmt* Prepared(std::string_view sql);

    sqlite3* db_ = nullptr;
    // Statements are prepared once and reused: the SQL texts are the server's own constants.
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::unique_ptr<KeptSlots> kept_ = std::make_unique<KeptSlots>();
};

// Reads a column as a number or text, with a default for NULL or another kind.
std::int64_t AsInt(const Database::Value& v, std::int64_t fallback = 0);
std::string AsText(const Database::Value& v);

}  // namespace GameServer
