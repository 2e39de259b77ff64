#include "player/specialty.h"

#include "config/config_helper.h"

namespace Game {

Specialty::Specialty(int specialtyId, int num) : ID(specialtyId), Num(num) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row = tables ? tables->GetSpecialtyByitemID(specialtyId) : nullptr) {
        PurchasePrice = TokenNum(row->price);
        LV = row->level;
    }
}

}  // namespace Game
