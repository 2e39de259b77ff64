#pragma once
// The reading routines of the 64 row records are compiled once each, spread over the
// read_rows_*.cpp files so they build in parallel; everyone else links to them.
#include "config/record_fields.h"
#include "config/table_list.h"

namespace TolvaneConfig {
#define TOLVANE_EXTERN_READ_(no, Table, Rec, ...) extern template void ReadRecord<Rec>(Rec&, TableData::DataReader&);
TOLVANE_TABLES(TOLVANE_EXTERN_READ_, TOLVANE_EXTERN_READ_)
#undef TOLVANE_EXTERN_READ_
}  // namespace TolvaneConfig

// In a read_rows_*.cpp: compiles the reading routine of one table's record.
#define TOLVANE_READ_ROWS_(no, Table, Rec, ...) \
    template void TolvaneConfig::ReadRecord<TolvaneConfig::Rec>(TolvaneConfig::Rec&, TableData::DataReader&);
