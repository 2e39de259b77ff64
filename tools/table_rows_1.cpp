// The rows of the tables whose number leaves 1 when divided by four.
#include "tools/table_rows_impl.h"

namespace TableTools::rows {

template bool ParseTable<1>(const TableSource&, TableConfig&);
template void WriteTable<1>(const TableConfig&, int, DataWriter&);

}  // namespace TableTools::rows
