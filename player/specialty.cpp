/*
 * Looks up a stock entry's price and level in the Specialty table and its name in the Item table;
 * where the tables or the row are missing, the fields keep the values they had.
 */
#include "player/specialty.h"

#include "config/config_helper.h"
#include "framework/my_log.h"

namespace Game {

Specialty::Specialty(int specialtyId, int num) : ID(specialtyId), Num(num) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row = tables ? tables->GetSpecialtyByitemID(specialtyId) : nullptr) {
        PurchasePrice = TokenNum(row->price);
        LV = row->level;
    }
}

void Specialty::LoadInfo() {
    if (ID <= 0) {
        Framework::MyLog::LogError("Specialty LoadInfo Error , ID is " + std::to_string(ID));
        return;
    }
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* item = tables ? tables->GetItemByid(ID) : nullptr) Name = item->description;
}

}  // namespace Game
