#include "commerce/ecom/ecom_building_model.h"

#include "commerce/ecom/ecom_controller.h"
#include "config/config_helper.h"
#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/stage_property_system.h"
#include "village/building_controller.h"
#include "village/map/ui_base_building.h"
#include "village/save_game.h"

namespace Game {

EComBuildingModel::EComBuildingModel(int id) {
    buildid = id;
    if (const auto* row = GetCurBuildDefine()) level = row->buildLevel;
    EComController::Instance().Init();
}

const TolvaneConfig::EComBuildingDefine* EComBuildingModel::GetCurEComDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetEComBuildingByid(buildid) : nullptr;
}

bool EComBuildingModel::GoldIsViewUpgradeBtn(bool isMessagePush) {
    const auto* row = GetCurBuildDefine();
    return BuildingController::Instance().NewOrUpgradeBuild(row ? row->nextBuildID : 0, level, isMessagePush);
}

bool EComBuildingModel::BuildingUpgrade() {
    if (!GoldIsViewUpgradeBtn(true)) return false;
    const auto* next = GetNextBuildingDefine();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (!next || !wallet || !wallet->ConsumeGold(std::string_view(next->goldConsume))) return false;
    buildid = next->id;
    level = next->buildLevel;
    if (auto* view = BuildingController::Instance().uieComBuilding.Get()) view->BuildTransfomistion(buildid);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::BuildingTransition, buildid);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::FunctionBuidlingUpgrade);
    SaveGame();
    return true;
}

}  // namespace Game
