#pragma once
// The village's function buildings (the e-commerce and the merchants building) come with their
// own features. Each feature registers here how its model is made from a building id and which
// window template shows it on the map; the village then loads, founds and shows it like the
// others. A kind nobody registered stays unbuilt and its sign only shows what it needs.
#include <functional>
#include <memory>
#include <string>

#include "config/records_village.h"

namespace Game {

class BuildingModel;

struct FunctionBuilding {
    // The model of that building id (its constructor starts the feature's controller).
    std::function<std::unique_ptr<BuildingModel>(int buildId)> makeModel;
    // The window name of its map view, made in its slot with the building id as data.
    std::string viewName;
    // Runs once the building has just been founded (after its model and view exist).
    std::function<void()> founded;
};

class FunctionBuildings {
public:
    static void Register(TolvaneConfig::BuildingType type, FunctionBuilding building);
    static const FunctionBuilding* Find(TolvaneConfig::BuildingType type);
};

}  // namespace Game
