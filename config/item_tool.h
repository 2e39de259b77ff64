#pragma once
// Lookups on the Item table by item id. The sprite of an item is loaded by the sprite helpers
// from GetAtlasStructureByItemID.
#include "config/records_shared.h"

namespace TolvaneConfig {

class ItemTool {
public:
    // The Item row, or nothing.
    const ItemDefine* GetItemDefineByItemID(int itemID) const;
    // The row's fields; an unknown id answers the defaults (0, Property, an empty sprite).
    int GetItemMapIDByItemID(int itemID) const;
    ItemType GetItemTypeByItemID(int itemID) const;
    const AtlasStructure& GetAtlasStructureByItemID(int itemID) const;
};

}  // namespace TolvaneConfig
