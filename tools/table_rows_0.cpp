// The rows of the tables whose number leaves 0 when divided by four.
#include "tools/table_rows_impl.h"

namespace TableTools::rows {

template bool ParseTable<0>(const TableSource&, TableConfig&);
template void WriteTable<0>(const TableConfig&, int, DataWriter&);

}  // namespace TableTools::rows
