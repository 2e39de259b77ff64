// The rows of the tables whose number leaves 3 when divided by four.
#include "tools/table_rows_impl.h"

namespace TableTools::rows {

template bool ParseTable<3>(const TableSource&, TableConfig&);
template void WriteTable<3>(const TableConfig&, int, DataWriter&);

}  // namespace TableTools::rows
