/*
 * Turns JSON table sources into the bytes of a table-data file, in three stages that run in order.
 * LoadSources reads a folder into parsed JSON, ParseSources moves the rows into a TableConfig, and
 * WriteTableFile serializes that holder. The helpers in rows convert single JSON values and carry
 * a Where along, so that a failure can name its place. Problems with a source end the run with an
 * exception instead of being collected.
 */
#include "tools/table_compiler.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "tools/data_writer.h"
#include "tools/table_rows_impl.h"

namespace TableTools {
using nlohmann::json;
using namespace TolvaneConfig;

// Reads digits, an optional fraction and then a unit, which has to be the whole remainder. "1.5AA"
// passes; "12AB" fails because a two-letter unit must repeat one capital letter.
bool IsAmountText(std::string_view text) {
    std::size_t i = 0, digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::size_t decimals = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++decimals;
        // A point needs at least one digit after it, so "5." is refused.
        if (decimals == 0) return false;
    }
    // Catches the empty text as well as ".5", which has a fraction but no whole part.
    if (digits == 0) return false;
    const std::string_view unit = text.substr(i);
    if (unit.empty() || unit == "N" || unit == "W" || unit == "Y" || unit == "Z") return true;
    return unit.size() == 2 && unit[0] == unit[1] && unit[0] >= 'A' && unit[0] <= 'Z';
}

namespace rows {
void FromJson(const json& j, bool& out, const Where& where) {
    // The conversions below rely on Fail not returning; otherwise get would run on a value of the
    // wrong kind.
    if (!j.is_boolean()) where.Fail("expected true or false");
    out = j.get<bool>();
}
void FromJson(const json& j, int& out, const Where& where) {
    if (!j.is_number_integer()) where.Fail("expected a whole number");
    // Read into 64 bits first, so that the range test sees the value before it is narrowed to int.
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) where.Fail("number out of range");
    out = static_cast<int>(v);
}
void FromJson(const json& j, float& out, const Where& where) {
    // Whole numbers are accepted too, so 3 becomes 3.0f.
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
// Null means the member is absent; a member holding a JSON null still gives a pointer. The pointer
// refers into j and lasts only as long as that value.
const json* FindMember(const json& j, std::string_view name) {
    const auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}
// Every member of a row or nested record must be one of its fields.
void CheckMembers(const json& j, std::span<const FieldInfo> fields, std::string_view record, const Where& where) {
    if (!j.is_object()) where.Fail("expected an object of " + std::string(record));
    for (const auto& item : j.items()) {
        // A plain reference, not a structured binding: clang 14 cannot capture those in a lambda.
        const std::string& name = item.key();
        if (std::none_of(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == name; }))
            where.Fail("unknown field \"" + name + "\" of " + std::string(record));
    }
}

// Sub and At return a longer path and leave this Where unchanged, so one parent can serve many
// children: Sub("a").At(2).Sub("b") gives "a[2].b".
Where Where::Sub(std::string_view name) const {
    return {file, row, path.empty() ? std::string(name) : path + "." + std::string(name)};
}
Where Where::At(std::size_t i) const { return {file, row, path + "[" + std::to_string(i) + "]"}; }

}  // namespace rows

std::vector<TableSource> LoadSources(const std::filesystem::path& folder) {
    std::map<std::string, int> numbers;
    // An empty holder is enough here, since only the names and numbers of its tables are needed.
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
        // With exceptions turned off, a syntax error comes back as a discarded value, which lets
        // the message name the file.
        json rows = json::parse(*text, nullptr, false);
        if (rows.is_discarded()) throw CompileError(file + ": not valid JSON");
        found.push_back({number->second, TableSource{table, file, std::move(rows)}});
    }
    // If the folder can't be opened, the iterator starts at its end and the loop is skipped, so
    // the error has to be raised here.
    if (ec) throw CompileError(folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting by table number makes the result independent of it.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TableSource> sources;
    for (auto& [number, source] : found) sources.push_back(std::move(source));
    return sources;
}

// Rows go straight into out, so after an exception it may already hold those of earlier sources.
void ParseSources(const std::vector<TableSource>& sources, TableConfig& out) {
    std::set<std::string> seen;
    for (const TableSource& source : sources) {
        if (!seen.insert(source.table).second)
            throw CompileError(source.file + ": table " + source.table + " given twice");
        // The chain below spells out one call per part and stops at the first that knows the
        // table. Changing kParts must break the build until this chain and the switch in
        // WriteTableFile are adapted.
        static_assert(rows::kParts == 4);
        const bool known = rows::ParseTable<0>(source, out) || rows::ParseTable<1>(source, out) ||
                           rows::ParseTable<2>(source, out) || rows::ParseTable<3>(source, out);
        if (!known) throw CompileError(source.file + ": no table is named \"" + source.table + "\"");
    }
}

std::string WriteTableFile(const TableConfig& tables) {
    DataWriter body;
    tables.ForEachTable([&](auto table) {
        // The remainder picks the part that writes a table: with four parts, number 6 goes to
        // WriteTable<2>, and remainder 3 takes the default branch. All parts append to the same
        // body, so the visiting order is the order in the file.
        switch (table.number % rows::kParts) {
            case 0:
                rows::WriteTable<0>(tables, table.number, body);
                break;
            case 1:
                rows::WriteTable<1>(tables, table.number, body);
                break;
            case 2:
                rows::WriteTable<2>(tables, table.number, body);
                break;
            default:
                rows::WriteTable<3>(tables, table.number, body);
                break;
        }
    });
    return AssembleTableFile(TableConfig::GetBuildID(), body.bytes());
}

}  // namespace TableTools
