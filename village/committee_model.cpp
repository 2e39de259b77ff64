/*
 * Ties the committee to its tables and announces a new rank. The rank id in buildid is the key to
 * the building, committee and loudspeaker rows alike, and OnUpgraded passes a rise on to
 * listeners, the background, the hidden tasks and the player name.
 */
#include "village/committee_model.h"

#include "config/config_helper.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "player/village_info_controller.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/ui_committee.h"
#include "village/village_hooks.h"

namespace Game {

CommitteeModel::CommitteeModel(int id) {
    buildid = id;
    // buildid must be set before this, because the lookup reads it. An id without a row leaves the
    // level at 0.
    const auto* row = GetCurBuildDefine();
    level = row ? row->buildLevel : 0;
}

void CommitteeModel::SetModelToControl() {
    // The registry owns the committee model (the village model puts it there).
}

UIBaseBuilding* CommitteeModel::MapView() const { return BuildingController::Instance().uiCommittee.Get(); }

// Expects buildid to hold the new rank already, since the first event carries it.
void CommitteeModel::OnUpgraded() {
    Framework::EventCenter::Broadcast(Framework::EventMsgType::BuildingTransition, buildid);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::CommitteeUpgrade);
    BackGroundController::Instance().UpdateBackGroundSprite();
    VillageHooks::Current().RefreshHideTasks();
    BackGroundController::Instance().UpdateStatueImage();
    if (UIVillageInfoController::HasInstance()) UIVillageInfoController::Instance().UpdatePlayerNameRequest();
}

const TolvaneConfig::CommitteeDefine* CommitteeModel::GetCurCommitteeDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetCommitteeById(buildid) : nullptr;
}

// Unlike GetCurCommitteeDefine, which returns null silently, this logs a missing row, and tables
// that are not loaded end in the same message.
const TolvaneConfig::TyphonDefine* CommitteeModel::GetTyphonDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetTyphonByID(buildid) : nullptr;
    if (!row) Framework::MyLog::LogError("未找到大喇叭该等级的配置，ID为：" + std::to_string(buildid));
    return row;
}

}  // namespace Game
