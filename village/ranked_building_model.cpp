/*
 * Raises a ranked building by one rank: the registry's rule is asked first, then the gold is
 * spent, and after that the id, the level and the map view change.
 */
#include "village/ranked_building_model.h"

#include "framework/system_control.h"
#include "player/stage_property_system.h"
#include "village/building_controller.h"
#include "village/map/ui_base_building.h"
#include "village/save_game.h"

namespace Game {

bool RankedBuildingModel::GoldIsViewUpgradeBtn(bool isMessagePush) {
    const auto* row = GetCurBuildDefine();
    // A building whose current row is missing asks the rule with next id 0.
    return BuildingController::Instance().NewOrUpgradeBuild(row ? row->nextBuildID : 0, level, isMessagePush);
}

bool RankedBuildingModel::BuildingUpgrade() {
    if (!GoldIsViewUpgradeBtn(true)) return false;
    const auto* next = GetNextBuildingDefine();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // A missing next rank or wallet ends the upgrade here, before ConsumeGold is called; the
    // members change only once it has returned true.
    if (!next || !wallet || !wallet->ConsumeGold(std::string_view(next->goldConsume))) return false;
    buildid = next->id;
    level = next->buildLevel;
    if (auto* view = MapView()) view->BuildTransfomistion(buildid);
    OnUpgraded();
    SaveGame();
    return true;
}

}  // namespace Game
