#pragma once
// Row filters over the loaded tables and the item lookups.
#include <memory>
#include <vector>

#include "config/item_tool.h"
#include "config/records.h"

namespace TolvaneConfig {

class ConfigTool {
public:
    static ConfigTool& Instance();
    static void Reset();

    ItemTool ItemTools;

    // New lists of the matching rows, in table order (empty when none match or nothing is loaded).
    std::vector<const LinesDefine*> GetLinesByType(LinesType type) const;
    std::vector<const ItemDefine*> GetItemDefinesByType(ItemType type) const;

private:
    static inline std::unique_ptr<ConfigTool> _instance;
};

}  // namespace TolvaneConfig
