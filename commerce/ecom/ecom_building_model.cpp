/*
 * Joins the village's e-commerce building to its controller: constructing the model starts the
 * controller, and an upgrade is announced through events.
 */
#include "commerce/ecom/ecom_building_model.h"

#include "commerce/ecom/ecom_controller.h"
#include "config/config_helper.h"
#include "framework/event_center.h"
#include "village/building_controller.h"
#include "village/map/ui_base_building.h"

namespace Game {

EComBuildingModel::EComBuildingModel(int id) {
    buildid = id;
    if (const auto* row = GetCurBuildDefine()) level = row->buildLevel;
    // Init replaces the controller's model, so constructing a second building model discards the
    // state held by the first.
    EComController::Instance().Init();
}

// Null when the tables are not loaded; otherwise the lookup goes by this building's id.
const TolvaneConfig::EComBuildingDefine* EComBuildingModel::GetCurEComDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetEComBuildingByid(buildid) : nullptr;
}

UIBaseBuilding* EComBuildingModel::MapView() const { return BuildingController::Instance().uieComBuilding.Get(); }

void EComBuildingModel::OnUpgraded() {
    Framework::EventCenter::Broadcast(Framework::EventMsgType::FunctionBuidlingUpgrade);
    // The discounts and the warehouse follow the new rank.
    Framework::EventCenter::Broadcast(Framework::EventMsgType::BuildingTransition, buildid);
}

}  // namespace Game
