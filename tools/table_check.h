#pragma once
// The consistency check of a dataset: ids that refer to other tables exist, divisors are above
// zero, lists have the lengths and orders the game relies on, keys are unique, amount texts parse
// and asset paths stay inside the content.
#include <string>
#include <vector>

#include "config/table_config.h"

namespace TableTools {

// One line per problem, naming the table, the row and the field; empty when the dataset is sound.
std::vector<std::string> CheckTables(const TolvaneConfig::TableConfig& tables);

// A relative asset path without "..", a drive, a scheme or a leading slash.
bool IsSafeAssetPath(std::string_view path);

}  // namespace TableTools
