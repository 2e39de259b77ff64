// The rows of the tables whose number leaves 2 when divided by four.
#include "tools/table_rows_impl.h"

namespace TableTools::rows {

template bool ParseTable<2>(const TableSource&, TableConfig&);
template void WriteTable<2>(const TableConfig&, int, DataWriter&);

}  // namespace TableTools::rows
