/*
 * Raises a function building by one rank. The registry's gold rule is asked first, then the next
 * row's price is paid, and only then do the id and level change, followed by the view, the event,
 * the subclass hook and the save.
 */
#include "village/function_building_model.h"

#include "framework/event_center.h"
#include "framework/system_control.h"
#include "player/stage_property_system.h"
#include "village/building_controller.h"
#include "village/map/ui_base_building.h"
#include "village/save_game.h"

namespace Game {

bool FunctionBuildingModel::GoldIsViewUpgradeBtn(bool isMessagePush) {
    const auto* row = GetCurBuildDefine();
    return BuildingController::Instance().NewOrUpgradeBuild(row ? row->nextBuildID : 0, level, isMessagePush);
}

bool FunctionBuildingModel::BuildingUpgrade() {
    if (!GoldIsViewUpgradeBtn(true)) return false;
    const auto* next = GetNextBuildingDefine();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // Payment stands last in the chain, so no gold leaves the wallet when there is no next row.
    if (!next || !wallet || !wallet->ConsumeGold(std::string_view(next->goldConsume))) return false;
    buildid = next->id;
    level = next->buildLevel;
    if (auto* view = MapView()) view->BuildTransfomistion(buildid);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::FunctionBuidlingUpgrade);
    OnUpgraded();
    SaveGame();
    return true;
}

}  // namespace Game
