#pragma once
// The table holder: the 64 row lists of the table-data file, in file order, and the 49 key
// indexes with their getters Get<Table>By<key>. Filled once at start-up, then only read; every
// lookup of a key returns the same row.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/data_reader.h"
#include "config/record_readers.h"
#include "config/table_list.h"
#include "config/table_logger.h"

namespace TolvaneConfig {

// A key that occurs twice in an indexed table while the tables load.
class DuplicateKeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TableConfig;

// One table as the generic code sees it: its number, name, rows, key field and getter
// (nullptr for both when the table has no key).
template <class Rec, auto Key, auto Getter, class Rows>
struct TableRef {
    using Record = Rec;
    static constexpr auto key = Key;
    static constexpr auto getter = Getter;
    int number;
    std::string_view name;
    std::string_view keyName;
    Rows& rows;
};

template <class K>
std::string KeyText(K key) {
    if constexpr (std::is_enum_v<K>)
        return EnumText(key);
    else
        return std::to_string(key);
}

class TableConfig {
public:
    TableConfig();
    ~TableConfig();  // out of line: the 64 lists and 49 indexes are torn down in one place
    TableConfig(const TableConfig&) = delete;
    TableConfig& operator=(const TableConfig&) = delete;

    // Receives the getters' failure lines; it has no output unless a target is attached.
    mutable TableData::Logger TableLogger;

#define TOLVANE_ROW_LIST_(no, Table, Rec, ...) std::vector<Rec> Table;
    TOLVANE_TABLES(TOLVANE_ROW_LIST_, TOLVANE_ROW_LIST_)
#undef TOLVANE_ROW_LIST_

    // The row whose key field equals the key; else `def` when given; else nothing (and the
    // failure line goes to TableLogger).
// The key names both the record's field and the parameter, so it cannot stand in parentheses.
#define TOLVANE_GETTER_(no, Table, Rec, key) \
    const Rec* Get##Table##By##key(decltype(Rec::key) key, const Rec* def = nullptr) const; /* NOLINT */
#define TOLVANE_NO_GETTER_(...)
    TOLVANE_TABLES(TOLVANE_GETTER_, TOLVANE_NO_GETTER_)
#undef TOLVANE_GETTER_

    // Reads the body of the file (rows until the end of the data) and builds the key indexes.
    // Throws TableData::TableFormatError on a malformed body, DuplicateKeyError on a repeated key.
    static void Deserialize(TableConfig& ins, TableData::DataReader& reader);
    // The reading routine of one record, and the same as a reading callback for ReadStruct.
    template <Record T>
    static void Deserialize(T& ins, TableData::DataReader& reader) {
        ReadRecord(ins, reader);
    }
    template <Record T>
    static TableData::DeserializeHandler<T> DeserializeHandlerOf() {
        return &ReadRecord<T>;
    }

    // The build id of the schema this code reads: MD5 of the tables, records and fields.
    static const std::string& GetBuildID();

    // Empties every row list and every index.
    void Clear();

    // Calls fn(TableRef{...}) for every table in table-number order.
    template <class Fn>
    void ForEachTable(Fn&& fn) {
        ForEachTableOf(*this, fn);
    }
    template <class Fn>
    void ForEachTable(Fn&& fn) const {
        ForEachTableOf(*this, fn);
    }

private:
    void BuildIndexes();

    template <class Self, class Fn>
    static void ForEachTableOf(Self& self, Fn& fn) {
#define TOLVANE_VISIT_KEYED_(no, Table, Rec, key)                                                                    \
    fn(TableRef<Rec, &Rec::key, &TableConfig::Get##Table##By##key, std::remove_reference_t<decltype((self.Table))>>{ \
        no, #Table, #key, self.Table});
#define TOLVANE_VISIT_LIST_(no, Table, Rec) \
    fn(TableRef<Rec, nullptr, nullptr, std::remove_reference_t<decltype((self.Table))>>{no, #Table, {}, self.Table});
        TOLVANE_TABLES(TOLVANE_VISIT_KEYED_, TOLVANE_VISIT_LIST_)
#undef TOLVANE_VISIT_KEYED_
#undef TOLVANE_VISIT_LIST_
    }

    // Key (an int or an enumeration's number) to row position; one map type for every table.
    using KeyIndex = std::unordered_map<std::int32_t, std::uint32_t>;
#define TOLVANE_INDEX_(no, Table, Rec, key) KeyIndex _##Table##By##key;
    TOLVANE_TABLES(TOLVANE_INDEX_, TOLVANE_NO_GETTER_)
#undef TOLVANE_INDEX_
#undef TOLVANE_NO_GETTER_
};

}  // namespace TolvaneConfig
