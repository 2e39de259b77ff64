/*
 * Fills typed table records from JSON rows and writes them out again as tagged binary. ParseTable
 * and WriteTable both walk the tables through ForEachTable and pick out the one they were asked
 * for. From there a record's VisitFields drives either JsonFields, which reads through FromJson,
 * or BinaryFields, which writes through WriteValue, and both recurse into nested records and
 * lists. A Where travels down with the reader, so an error deep in a row can still name its file,
 * row and member.
 */
#pragma once
// The table compiler's reading and writing of rows, by record type: the JSON reader and the
// binary writer are instantiated anew for every record, so tools/table_rows_<n>.cpp instantiate
// them for a quarter of the tables each (by table number) and compile side by side.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "config/table_config.h"
#include "tools/data_writer.h"
#include "tools/table_compiler.h"
#include "tools/table_rows.h"

namespace TableTools::rows {

using nlohmann::json;
using namespace TolvaneConfig;

// The table number of a record, known while compiling.
template <class Rec>
inline constexpr int kTableNumber = -1;
// A record the list leaves out keeps the number -1. In C++ -1 % 4 is -1, so no part from 0 to 3
// would take it.
#define TOLVANE_NUMBER_(no, Table, Rec, ...) \
    template <>                              \
    inline constexpr int kTableNumber<Rec> = no;
TOLVANE_TABLES(TOLVANE_NUMBER_, TOLVANE_NUMBER_)
#undef TOLVANE_NUMBER_

// Where a value came from, for messages: "Item.json: row 3: icon.AtlasPath: ...".
struct Where {
    // Only a reference, so a Where must not outlive the source whose file name it holds.
    const std::string& file;
    // Counted from 0; Fail adds one, so index 2 is reported as row 3.
    std::size_t row;
    std::string path;

    [[noreturn]] void Fail(const std::string& what) const {
        throw CompileError(file + ": row " + std::to_string(row + 1) + (path.empty() ? "" : ": " + path) + ": " + what);
    }
    Where Sub(std::string_view name) const;
    Where At(std::size_t i) const;
};

// Scalars, enumerators and members: one plain function each (tools/table_compiler.cpp), so the
// JSON library is instantiated once, not per field.
void FromJson(const json& j, bool& out, const Where& where);
void FromJson(const json& j, int& out, const Where& where);
void FromJson(const json& j, float& out, const Where& where);
void FromJson(const json& j, std::string& out, const Where& where);
void FromJson(const json& j, AmountText& out, const Where& where);
// An enumerator by name or by number.
std::int32_t EnumFromJson(const json& j, std::span<const EnumEntry> entries, const Where& where);
const json* FindMember(const json& j, std::string_view name);
// Every member of a row or nested record must be one of its fields.
void CheckMembers(const json& j, std::span<const FieldInfo> fields, std::string_view record, const Where& where);

// Declared before JsonFields because the two call each other for nested records.
template <class T>
void FromJson(const json& j, T& out, const Where& where);

template <Record T>
struct JsonFields {
    const json& j;
    T& out;
    const Where& where;
    template <auto M>
    void Field(std::string_view name) {
        // When no member is found the field keeps the value it had, which for a row just emplaced
        // is its default.
        if (const json* member = FindMember(j, name)) FromJson(*member, out.*M, where.Sub(name));
    }
};

// The plain overloads above win for bool, int, float, std::string and AmountText, so lists,
// records and enums are what lands here. Another type stops the build at the static_assert.
template <class T>
[[gnu::noinline]] void FromJson(const json& j, T& out, const Where& where) {
    if constexpr (IsList<T>::value) {
        if (!j.is_array()) where.Fail("expected a list");
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FromJson(j[i], out.emplace_back(), where.At(i));
    } else if constexpr (Record<T>) {
        // Must be checked here, because the visitor only looks up names it knows and would pass
        // over a misspelt member in silence.
        CheckMembers(j, kFields<T>, T::RecordName, where);
        JsonFields<T> visitor{j, out, where};
        T::VisitFields(visitor);
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(EnumFromJson(j, EnumEntries<T>(), where));
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

template <class T>
void WriteValue(DataWriter& w, const T& value);

template <Record T>
struct BinaryFields {
    DataWriter& w;
    const T& rec;
    int index = 0;
    template <auto M>
    void Field(std::string_view) {
        using V = typename MemberOf<decltype(M)>::Type;
        const auto& value = rec.*M;
        // Counts skipped fields too, so a tag is the field's place in VisitFields order: with
        // three fields and the second at its default, tags 0 and 2 are written. Reordering the
        // fields changes the format.
        const int at = index++;
        if constexpr (IsList<V>::value) {
            // A list has no length of its own: the values 4 and 7 in field 2 become tag 2, 4, tag
            // 2, 7, and an empty list writes nothing. Elements equal to the default are still
            // written, or the list would shrink.
            for (const auto& element : value) {
                w.WriteTag(KindOf<V>(), at);
                WriteValue(w, element);
            }
        } else if (!(value == V{})) {
            w.WriteTag(KindOf<V>(), at);
            WriteValue(w, value);
        }
    }
};

template <class T>
[[gnu::noinline]] void WriteValue(DataWriter& w, const T& value) {
    if constexpr (Record<T>) {
        const std::size_t start = w.BeginStruct();
        BinaryFields<T> visitor{w, value};
        T::VisitFields(visitor);
        w.EndStruct(start);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.WriteBool(value);
    } else if constexpr (std::is_same_v<T, int>) {
        w.WriteInt32(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.WriteFloat(value);
    } else if constexpr (std::is_base_of_v<std::string, T>) {
        // is_base_of holds for std::string itself as well as for types derived from it.
        w.WriteString(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.WriteInt32(static_cast<std::int32_t>(value));
    }
}

template <int Part>
bool ParseTable(const TableSource& source, TableConfig& out) {
    bool known = false;
    out.ForEachTable([&](auto table) {
        // Tested while compiling, so the reader is not instantiated for another part's records.
        if constexpr (kTableNumber<typename decltype(table)::Record> % kParts == Part) {
            if (table.name != source.table) return;
            known = true;
            if (!source.rows.is_array()) throw CompileError(source.file + ": expected a list of rows");
            table.rows.clear();
            table.rows.reserve(source.rows.size());
            for (std::size_t i = 0; i < source.rows.size(); ++i)
                FromJson(source.rows[i], table.rows.emplace_back(), Where{source.file, i, {}});
            // Tables without a key skip the duplicate check.
            if constexpr (table.key != nullptr) {
                std::unordered_map<std::int32_t, std::size_t> firstRow;  // every key is an int or an enum
                for (std::size_t i = 0; i < table.rows.size(); ++i) {
                    const auto key = table.rows[i].*table.key;
                    // emplace leaves an existing entry alone, so the map keeps the first row. Key
                    // 12 at indexes 1 and 4 is reported for row 5 as "first in row 2".
                    const auto [it, added] = firstRow.emplace(static_cast<std::int32_t>(key), i);
                    if (!added)
                        Where{source.file, i, std::string(table.keyName)}.Fail(
                            "duplicate key " + KeyText(key) + " (first in row " + std::to_string(it->second + 1) + ")");
                }
            }
        }
    });
    return known;
}

template <int Part>
void WriteTable(const TableConfig& tables, int number, DataWriter& body) {
    tables.ForEachTable([&](auto table) {
        if constexpr (kTableNumber<typename decltype(table)::Record> % kParts == Part) {
            if (table.number != number) return;
            for (const auto& row : table.rows) {
                // The tag is repeated before every row, so rows need no count ahead of them.
                body.WriteInt32(kRowTagBase + table.number);
                WriteValue(body, row);
            }
        }
    });
}

}  // namespace TableTools::rows
