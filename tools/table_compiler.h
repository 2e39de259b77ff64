#pragma once
// The table compiler: editable JSON sources (one file per table, an array of rows with the
// record's field names) to the table-data file the game reads.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/table_config.h"

namespace TableTools {

// A source that cannot be compiled; the message names the file, the row and the field.
class CompileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TableSource {
    std::string table;  // table name, e.g. "Item"
    std::string file;   // shown in messages
    nlohmann::json rows;
};

// Every "<Table>.json" of the folder, in table-number order. Unknown names are an error.
std::vector<TableSource> LoadSources(const std::filesystem::path& folder);

// Rows of the sources into the holder's lists (indexes are not built). Refuses unknown tables
// and fields, values of the wrong kind, unknown enumerator names, malformed amount texts and
// duplicate keys.
void ParseSources(const std::vector<TableSource>& sources, TolvaneConfig::TableConfig& out);

// The table-data file of the holder's rows: tables in table-number order, rows in list order,
// fields in index order, fields at their defaults left out. The same rows give the same bytes.
std::string WriteTableFile(const TolvaneConfig::TableConfig& tables);

inline std::string CompileTables(const std::vector<TableSource>& sources) {
    TolvaneConfig::TableConfig tables;
    ParseSources(sources, tables);
    return WriteTableFile(tables);
}

// A big-number amount text: a decimal number and at most one unit name (N, W, Y, Z, AA to ZZ).
bool IsAmountText(std::string_view text);

}  // namespace TableTools
