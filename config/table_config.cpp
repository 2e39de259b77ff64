/*
 * Reads table rows from a binary body, indexes them by key and looks them up. TOLVANE_TABLES
 * drives this: it takes two macros, the first for tables with a key and the second for tables
 * without, so getters, reading, clearing and the schema text all follow one list. Deserialize
 * reserves space, reads the rows and builds the indexes last, so new rows cannot be found by key
 * before it ends. Indexes hold row positions, while getters return pointers into the row lists,
 * which become invalid when Clear runs or a list is reallocated.
 */
#include "config/table_config.h"

#include <array>
#include <cstring>

#include "engine/crypto/crypto.h"

namespace TolvaneConfig {
namespace {

// The key is passed as a pointer to member, so one function serves int and enum keys alike.
template <class Rows, class Member>
void BuildIndex(std::unordered_map<std::int32_t, std::uint32_t>& index, const Rows& rows, Member key,
                std::string_view table) {
    index.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The emplace call inserts only if the key is new. Rows with the ids 5, 7 and 5 give 5 ->
        // 0 and 7 -> 1, then row 2 is refused and the load stops with Key: 5.
        if (!index.emplace(static_cast<std::int32_t>(rows[i].*key), static_cast<std::uint32_t>(i)).second)
            throw DuplicateKeyError("An item with the same key has already been added. Key: " + KeyText(rows[i].*key) +
                                    " (table " + std::string(table) + ")");
    }
}

template <class Key, class Rec>
const Rec* Find(const std::unordered_map<std::int32_t, std::uint32_t>& index, const std::vector<Rec>& rows, Key key,
                const Rec* def, TableData::Logger& logger, std::string_view failure) {
    // The cast has to match the one in BuildIndex, or an enum key would miss its row.
    if (auto it = index.find(static_cast<std::int32_t>(key)); it != index.end()) return &rows[it->second];
    // A fallback from the caller counts as an answer, so a miss is logged only when def is null.
    if (def) return def;
    const std::string text = KeyText(key);
    logger.ErrorLine(failure, {text});
    return nullptr;
}

// Appends the shape of a record to the schema text: RewardItem becomes
// RewardItem{ItemID:k,ItemNumber:k,} with k as the kind number. A field that is itself a record
// adds only its kind here, not its inner fields.
template <class T>
void DescribeRecord(std::string& out) {
    out += T::RecordName;
    out += '{';
    for (const auto& f : kFields<T>) {
        out += f.name;
        out += ':';
        out += std::to_string(static_cast<int>(f.kind));
        out += f.list ? "[]," : ",";
    }
    out += '}';
}

}  // namespace

TableConfig::TableConfig() = default;
TableConfig::~TableConfig() = default;

// The key names both the record's field and the parameter, so it cannot stand in parentheses.
#define TOLVANE_GETTER_(no, Table, Rec, key)                                                                           \
    const Rec* TableConfig::Get##Table##By##key(decltype(Rec::key) key, const Rec* def) const { /* NOLINT */           \
        return Find(_##Table##By##key, Table, key, def, TableLogger, "Get" #Table "By" #key " failed, " #key ": {0}"); \
    }
#define TOLVANE_NOTHING_(...)
// Tables without a key get no getter. For a table T with the key id, this defines GetTByid, which
// searches the index _TByid.
TOLVANE_TABLES(TOLVANE_GETTER_, TOLVANE_NOTHING_)
#undef TOLVANE_GETTER_

// Counts the rows of each table ahead of reading, so every row list is allocated once and rows
// are never moved. Reads nothing; stops where the body stops making sense.
std::array<std::size_t, kTableCount> CountRows(std::span<const std::uint8_t> body) {
    std::array<std::size_t, kTableCount> counts{};
    std::size_t at = 0;
    // The position never passes the end of the body, so this unsigned subtraction cannot wrap.
    while (body.size() - at >= 4) {
        std::int32_t tag, length;
        std::memcpy(&tag, body.data() + at, 4);
        at += 4;
        if (tag == -1) break;
        // Unsigned subtraction lets one comparison reject both sides: base + 2 gives 2, while base
        // - 1 wraps to 4294967295 and fails the range test below.
        const auto n = static_cast<std::uint32_t>(tag) - static_cast<std::uint32_t>(kRowTagBase);
        // Only the four tag bytes are skipped, the same step the default case of Deserialize
        // takes.
        if (n >= std::uint32_t(kTableCount)) continue;
        if (body.size() - at < 4) break;
        std::memcpy(&length, body.data() + at, 4);
        at += 4;
        // The length is compared with the bytes left and not added to the position first, so a
        // huge length cannot overflow the sum. A row of length 8 takes 16 bytes in all: tag,
        // length and content.
        if (length < 0 || std::size_t(length) > body.size() - at) break;
        at += std::size_t(length);
        ++counts[n];
    }
    return counts;
}

// Rows are appended to those already in ins, and the indexes are then filled from row 0 again. An
// instance that already holds keyed rows must go through Clear first, or its old keys are reported
// as duplicates.
void TableConfig::Deserialize(TableConfig& ins, TableData::DataReader& reader) {
    const auto counts = CountRows(reader.Remaining());
// The counts only size the allocation. If one were too low, emplace_back would still grow the list
// and the row would not be lost.
#define TOLVANE_RESERVE_(no, Table, ...) ins.Table.reserve(ins.Table.size() + counts[no]);
    TOLVANE_TABLES(TOLVANE_RESERVE_, TOLVANE_RESERVE_)
#undef TOLVANE_RESERVE_
    for (;;) {
        const std::int32_t tag = reader.ReadTag();
        if (tag == -1) break;
        // Tags that are not row tags are passed over, like unknown field tags.
        switch (static_cast<std::uint32_t>(tag) - static_cast<std::uint32_t>(kRowTagBase)) {
// The table number is the case label, so it must match the offset of the row tag from kRowTagBase.
// The new row is added before its fields are read, so an exception during the read leaves it in
// the list partly filled.
#define TOLVANE_ROW_CASE_(no, Table, Rec, ...)                                                                 \
    case no:                                                                                                   \
        reader.ReadStructWith([&](TableData::DataReader& row) { ReadRecord(ins.Table.emplace_back(), row); }); \
        break;
            TOLVANE_TABLES(TOLVANE_ROW_CASE_, TOLVANE_ROW_CASE_)
#undef TOLVANE_ROW_CASE_
            default:
                break;
        }
    }
    // This runs after the last row because each index records final positions and a duplicate can
    // be anywhere in the table.
    ins.BuildIndexes();
}

void TableConfig::BuildIndexes() {
#define TOLVANE_BUILD_(no, Table, Rec, key) BuildIndex(_##Table##By##key, Table, &Rec::key, #Table);
    TOLVANE_TABLES(TOLVANE_BUILD_, TOLVANE_NOTHING_)
#undef TOLVANE_BUILD_
}

// Rows and indexes must be emptied together: an index left behind would point past the end of its
// list and make the next load report duplicates.
void TableConfig::Clear() {
#define TOLVANE_CLEAR_ROWS_(no, Table, ...) Table.clear();
#define TOLVANE_CLEAR_INDEX_(no, Table, Rec, key) _##Table##By##key.clear();
    TOLVANE_TABLES(TOLVANE_CLEAR_ROWS_, TOLVANE_CLEAR_ROWS_)
    TOLVANE_TABLES(TOLVANE_CLEAR_INDEX_, TOLVANE_NOTHING_)
#undef TOLVANE_CLEAR_ROWS_
#undef TOLVANE_CLEAR_INDEX_
}

const std::string& TableConfig::GetBuildID() {
    // A local static is initialised once, even with several threads calling, so the text is built
    // and hashed only on the first call.
    static const std::string id = [] {
        std::string schema;
#define TOLVANE_DESCRIBE_TABLE_(no, Table, Rec, ...) \
    schema += #no " " #Table " " #__VA_ARGS__ ";";   \
    DescribeRecord<Rec>(schema);
        // Both kinds of table are described, with an empty key for those without one. The nested
        // records follow in their own list, since a change to their fields would not show in the
        // tables that hold them; a new nested record has to be added there to count in the id.
        TOLVANE_TABLES(TOLVANE_DESCRIBE_TABLE_, TOLVANE_DESCRIBE_TABLE_)
#undef TOLVANE_DESCRIBE_TABLE_
#define TOLVANE_DESCRIBE_NESTED_(Rec) DescribeRecord<Rec>(schema);
        TOLVANE_NESTED_RECORDS(TOLVANE_DESCRIBE_NESTED_)
#undef TOLVANE_DESCRIBE_NESTED_
        return engine::crypto::Md5Hex(engine::crypto::AsBytes(schema));
    }();
    return id;
}

}  // namespace TolvaneConfig
