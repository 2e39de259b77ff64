#pragma once
// The table compiler's work on one table, shared out over four files by table number (see
// table_rows_impl.h): ParseTable<P> and WriteTable<P> do nothing for another part's tables.
#include "config/table_config.h"
#include "tools/data_writer.h"
#include "tools/table_compiler.h"

namespace TableTools::rows {

inline constexpr int kParts = 4;

// Reads the source's rows into its table when the table is one of this part's; true when it was.
template <int Part>
bool ParseTable(const TableSource& source, TolvaneConfig::TableConfig& out);
// Appends the rows of table `number` to the body when that table is one of this part's.
template <int Part>
void WriteTable(const TolvaneConfig::TableConfig& tables, int number, DataWriter& body);

}  // namespace TableTools::rows
