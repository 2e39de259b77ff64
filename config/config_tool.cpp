/*
 * Answers table questions by scanning rows by type or looking up one item by id. The tables are
 * fetched from ConfigHelper on every call, so nothing is cached here. Returned row pointers lead
 * into that holder and end with it, at its next Init or Reset.
 */
#include "config/config_tool.h"

#include "config/config_helper.h"

namespace TolvaneConfig {

ConfigTool& ConfigTool::Instance() {
    // Created on first use; Reset destroys it, so a reference kept across Reset dangles.
    if (!_instance) _instance = std::make_unique<ConfigTool>();
    return *_instance;
}

void ConfigTool::Reset() { _instance.reset(); }

std::vector<const LinesDefine*> ConfigTool::GetLinesByType(LinesType type) const {
    std::vector<const LinesDefine*> rows;
    if (const TableConfig* tables = ConfigHelper::tableConfig())
        for (const auto& row : tables->Lines)
            if (row.LineType == type) rows.push_back(&row);
    return rows;
}

std::vector<const ItemDefine*> ConfigTool::GetItemDefinesByType(ItemType type) const {
    std::vector<const ItemDefine*> rows;
    if (const TableConfig* tables = ConfigHelper::tableConfig())
        for (const auto& row : tables->Item)
            if (row.itemTypeID == type) rows.push_back(&row);
    return rows;
}

const ItemDefine* ItemTool::GetItemDefineByItemID(int itemID) const {
    const TableConfig* tables = ConfigHelper::tableConfig();
    return tables ? tables->GetItemByid(itemID) : nullptr;
}

int ItemTool::GetItemMapIDByItemID(int itemID) const {
    const ItemDefine* row = GetItemDefineByItemID(itemID);
    return row ? row->mapID : 0;
}

ItemType ItemTool::GetItemTypeByItemID(int itemID) const {
    const ItemDefine* row = GetItemDefineByItemID(itemID);
    // An unknown id also gives Property, so callers who must tell the two apart need
    // GetItemDefineByItemID and its null.
    return row ? row->itemTypeID : ItemType::Property;
}

const AtlasStructure& ItemTool::GetAtlasStructureByItemID(int itemID) const {
    // Static, so the returned reference stays valid when no row exists.
    static const AtlasStructure none;
    const ItemDefine* row = GetItemDefineByItemID(itemID);
    return row ? row->icon : none;
}

}  // namespace TolvaneConfig
