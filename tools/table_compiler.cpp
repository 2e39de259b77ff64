#include "tools/table_compiler.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "tools/data_writer.h"

namespace TableTools {
using nlohmann::json;
using namespace TolvaneConfig;

bool IsAmountText(std::string_view text) {
    std::size_t i = 0, digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::size_t decimals = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++decimals;
        if (decimals == 0) return false;
    }
    if (digits == 0) return false;
    const std::string_view unit = text.substr(i);
    if (unit.empty() || unit == "N" || unit == "W" || unit == "Y" || unit == "Z") return true;
    return unit.size() == 2 && unit[0] == unit[1] && unit[0] >= 'A' && unit[0] <= 'Z';
}

namespace {

// Where a value came from, for messages: "Item.json: row 3: icon.AtlasPath: ...".
struct Where {
    const std::string& file;
    std::size_t row;
    std::string path;

    [[noreturn]] void Fail(const std::string& what) const {
        throw CompileError(file + ": row " + std::to_string(row + 1) + (path.empty() ? "" : ": " + path) + ": " + what);
    }
    Where Sub(std::string_view name) const;
    Where At(std::size_t i) const;
};

// Scalars: one plain function each, so the JSON library is instantiated once, not per field.
void FromJson(const json& j, bool& out, const Where& where) {
    if (!j.is_boolean()) where.Fail("expected true or false");
    out = j.get<bool>();
}
void FromJson(const json& j, int& out, const Where& where) {
    if (!j.is_number_integer()) where.Fail("expected a whole number");
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) where.Fail("number out of range");
    out = static_cast<int>(v);
}
void FromJson(const json& j, float& out, const Where& where) {
    if (!j.is_number()) where.Fail("expected a number");
    out = j.get<float>();
}
void FromJson(const json& j, std::string& out, const Where& where) {
    if (!j.is_string()) where.Fail("expected a text");
    out = j.get<std::string>();
}
void FromJson(const json& j, AmountText& out, const Where& where) {
    if (!j.is_string()) where.Fail("expected an amount text such as \"10Z\"");
    out = j.get<std::string>();
    if (!IsAmountText(out)) where.Fail("malformed amount text \"" + out + "\"");
}
// An enumerator by name or by number.
std::int32_t EnumFromJson(const json& j, std::span<const EnumEntry> entries, const Where& where) {
    if (j.is_number_integer()) return j.get<std::int32_t>();
    if (!j.is_string()) where.Fail("expected an enumerator name or number");
    const std::string name = j.get<std::string>();
    for (const auto& e : entries)
        if (e.name == name) return e.value;
    where.Fail("unknown enumerator \"" + name + "\"");
}
const json* FindMember(const json& j, std::string_view name) {
    const auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}
// Every member of a row or nested record must be one of its fields.
void CheckMembers(const json& j, std::span<const FieldInfo> fields, std::string_view record, const Where& where) {
    if (!j.is_object()) where.Fail("expected an object of " + std::string(record));
    for (const auto& [name, value] : j.items())
        if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == name; }))
            where.Fail("unknown field \"" + name + "\" of " + std::string(record));
}

Where Where::Sub(std::string_view name) const {
    return {file, row, path.empty() ? std::string(name) : path + "." + std::string(name)};
}
Where Where::At(std::size_t i) const { return {file, row, path + "[" + std::to_string(i) + "]"}; }

template <class T>
void FromJson(const json& j, T& out, const Where& where);

template <Record T>
struct JsonFields {
    const json& j;
    T& out;
    const Where& where;
    template <auto M>
    void Field(std::string_view name) {
        if (const json* member = FindMember(j, name)) FromJson(*member, out.*M, where.Sub(name));
    }
};

template <class T>
[[gnu::noinline]] void FromJson(const json& j, T& out, const Where& where) {
    if constexpr (IsList<T>::value) {
        if (!j.is_array()) where.Fail("expected a list");
        out.clear();
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FromJson(j[i], out.emplace_back(), where.At(i));
    } else if constexpr (Record<T>) {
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
        const int at = index++;
        if constexpr (IsList<V>::value) {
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
        w.WriteString(value);
    } else if constexpr (std::is_enum_v<T>) {
        w.WriteInt32(static_cast<std::int32_t>(value));
    }
}

}  // namespace

std::vector<TableSource> LoadSources(const std::filesystem::path& folder) {
    std::map<std::string, int> numbers;
    TableConfig probe;
    probe.ForEachTable([&](auto table) { numbers[std::string(table.name)] = table.number; });

    std::vector<std::pair<int, TableSource>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string file = entry.path().filename().string();
        const std::string table = entry.path().stem().string();
        const auto number = numbers.find(table);
        if (number == numbers.end()) throw CompileError(file + ": no table is named \"" + table + "\"");
        const auto text = engine::file::ReadAll(entry.path());
        if (!text) throw CompileError(file + ": cannot be read");
        json rows = json::parse(*text, nullptr, false);
        if (rows.is_discarded()) throw CompileError(file + ": not valid JSON");
        found.push_back({number->second, TableSource{table, file, std::move(rows)}});
    }
    if (ec) throw CompileError(folder.string() + ": " + ec.message());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TableSource> sources;
    for (auto& [number, source] : found) sources.push_back(std::move(source));
    return sources;
}

void ParseSources(const std::vector<TableSource>& sources, TableConfig& out) {
    std::set<std::string> seen;
    for (const TableSource& source : sources) {
        if (!seen.insert(source.table).second)
            throw CompileError(source.file + ": table " + source.table + " given twice");
        bool known = false;
        out.ForEachTable([&](auto table) {
            if (table.name != source.table) return;
            known = true;
            if (!source.rows.is_array()) throw CompileError(source.file + ": expected a list of rows");
            table.rows.clear();
            table.rows.reserve(source.rows.size());
            for (std::size_t i = 0; i < source.rows.size(); ++i)
                FromJson(source.rows[i], table.rows.emplace_back(), Where{source.file, i, {}});
            if constexpr (table.key != nullptr) {
                std::unordered_map<std::int32_t, std::size_t> firstRow;  // every key is an int or an enum
                for (std::size_t i = 0; i < table.rows.size(); ++i) {
                    const auto key = table.rows[i].*table.key;
                    const auto [it, added] = firstRow.emplace(static_cast<std::int32_t>(key), i);
                    if (!added)
                        Where{source.file, i, std::string(table.keyName)}.Fail(
                            "duplicate key " + KeyText(key) + " (first in row " + std::to_string(it->second + 1) + ")");
                }
            }
        });
        if (!known) throw CompileError(source.file + ": no table is named \"" + source.table + "\"");
    }
}

std::string WriteTableFile(const TableConfig& tables) {
    DataWriter body;
    tables.ForEachTable([&](auto table) {
        for (const auto& row : table.rows) {
            body.WriteInt32(kRowTagBase + table.number);
            WriteValue(body, row);
        }
    });
    return AssembleTableFile(TableConfig::GetBuildID(), body.bytes());
}

}  // namespace TableTools
