/*
 * Keeps one entry per building type: registering a type again replaces its entry, and a lookup
 * returns null for an entry without makeModel.
 */
#include "village/function_buildings.h"

#include <map>

namespace Game {

namespace {

std::map<TolvaneConfig::BuildingType, FunctionBuilding>& Kinds() {
    // Built on first use, so registering works during static initialisation too.
    static std::map<TolvaneConfig::BuildingType, FunctionBuilding> kinds;
    return kinds;
}

}  // namespace

void FunctionBuildings::Register(TolvaneConfig::BuildingType type, FunctionBuilding building) {
    Kinds()[type] = std::move(building);
}

const FunctionBuilding* FunctionBuildings::Find(TolvaneConfig::BuildingType type) {
    auto it = Kinds().find(type);
    return it != Kinds().end() && it->second.makeModel ? &it->second : nullptr;
}

}  // namespace Game
