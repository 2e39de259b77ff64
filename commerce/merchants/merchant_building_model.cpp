#include "commerce/merchants/merchant_building_model.h"

#include "commerce/merchants/merchants_controller.h"
#include "config/config_helper.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/stage_property_system.h"
#include "village/building_controller.h"
#include "village/map/ui_base_building.h"
#include "village/save_game.h"

namespace Game {

MerchantBuildingModel::MerchantBuildingModel(int buildId) {
    buildid = buildId;
    const auto* row = GetCurBuildDefine();
    level = row ? row->buildLevel : 0;
    MerchantsController::Instance().Init();
}

const TolvaneConfig::MerchantsBuildingDefine* MerchantBuildingModel::GetCurMerDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetMerchantsBuildingByid(buildid) : nullptr;
}

bool MerchantBuildingModel::GoldIsViewUpgradeBtn(bool isMessagePush) {
    const auto* row = GetCurBuildDefine();
    return BuildingController::Instance().NewOrUpgradeBuild(row ? row->nextBuildID : 0, level, isMessagePush);
}

bool MerchantBuildingModel::BuildingUpgrade() {
    if (!GoldIsViewUpgradeBtn(true)) return false;
    const auto* next = GetNextBuildingDefine();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (!next || !wallet || !wallet->ConsumeGold(std::string_view(next->goldConsume))) return false;
    buildid = next->id;
    level = next->buildLevel;
    if (auto* view = BuildingController::Instance().uiMerchantBuilding.Get()) view->BuildTransfomistion(buildid);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::FunctionBuidlingUpgrade);
    if (auto& model = MerchantsController::Instance().uiMerchantsModel) model->UpdateEntIDList();
    SaveGame();
    return true;
}

}  // namespace Game
