#pragma once
// The village's save document "BuildingData": the founded product buildings by building type id,
// the committee's rank and the ranks of the e-commerce and merchants buildings (0 or less: not
// founded). A fresh village has only the committee at its first rank.
#include <map>

#include "engine/json/json_members.h"
#include "village/product_building_model.h"

namespace Game {

struct BuildingData {
    static constexpr const char* SaveKey = "BuildingData";

    std::map<int, ProductBuildingSave> dicOwnPB;
    int cmtId = 20001;
    int eComId = -1;
    int merchantId = -1;

    JSON_MEMBERS(BuildingData, dicOwnPB, cmtId, eComId, merchantId)
};

}  // namespace Game
