/*
 * Links the village's merchants building to the merchants controller, which it initialises on
 * construction. Its level comes from the building row, and an upgrade is announced before the
 * enterprise list is refreshed.
 */
#include "commerce/merchants/merchant_building_model.h"

#include "commerce/merchants/merchants_controller.h"
#include "config/config_helper.h"
#include "framework/event_center.h"
#include "village/building_controller.h"
#include "village/map/ui_base_building.h"

namespace Game {

MerchantBuildingModel::MerchantBuildingModel(int buildId) {
    buildid = buildId;
    const auto* row = GetCurBuildDefine();
    // Without a row for this id the level falls back to 0.
    level = row ? row->buildLevel : 0;
    MerchantsController::Instance().Init();
}

const TolvaneConfig::MerchantsBuildingDefine* MerchantBuildingModel::GetCurMerDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetMerchantsBuildingByid(buildid) : nullptr;
}

UIBaseBuilding* MerchantBuildingModel::MapView() const {
    return BuildingController::Instance().uiMerchantBuilding.Get();
}

void MerchantBuildingModel::OnUpgraded() {
    Framework::EventCenter::Broadcast(Framework::EventMsgType::FunctionBuidlingUpgrade);
    // The model may be null, in which case only the broadcast happens.
    if (auto& model = MerchantsController::Instance().uiMerchantsModel) model->UpdateEntIDList();
}

}  // namespace Game
