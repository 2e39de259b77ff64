#include "village/committee_model.h"

#include "config/config_helper.h"
#include "framework/event_center.h"
#include "village/save_game.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/stage_property_system.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/map/ui_committee.h"
#include "player/village_info_controller.h"
#include "village/village_hooks.h"

namespace Game {

CommitteeModel::CommitteeModel(int id) {
    buildid = id;
    const auto* row = GetCurBuildDefine();
    level = row ? row->buildLevel : 0;
}

void CommitteeModel::SetModelToControl() {
    // The registry owns the committee model (the village model puts it there).
}

bool CommitteeModel::GoldIsViewUpgradeBtn(bool isMessagePush) {
    const auto* row = GetCurBuildDefine();
    return BuildingController::Instance().NewOrUpgradeBuild(row ? row->nextBuildID : 0, level, isMessagePush);
}

bool CommitteeModel::GDPIsViewUpgradeBtn(bool isMessagePush) { return GoldIsViewUpgradeBtn(isMessagePush); }

bool CommitteeModel::BuildingUpgrade() {
    if (!GoldIsViewUpgradeBtn(true)) return false;
    const auto* next = GetNextBuildingDefine();
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (!next || !wallet || !wallet->ConsumeGold(std::string_view(next->goldConsume))) return false;
    buildid = next->id;
    level = next->buildLevel;
    auto& registry = BuildingController::Instance();
    if (auto* view = registry.uiCommittee.Get()) view->BuildTransfomistion(buildid);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::BuildingTransition, buildid);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::CommitteeUpgrade);
    BackGroundController::Instance().UpdateBackGroundSprite();
    VillageHooks::Current().RefreshHideTasks();
    BackGroundController::Instance().UpdateStatueImage();
    if (UIVillageInfoController::HasInstance()) UIVillageInfoController::Instance().UpdatePlayerNameRequest();
    SaveGame();
    return true;
}

const TolvaneConfig::CommitteeDefine* CommitteeModel::GetCurCommitteeDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetCommitteeById(buildid) : nullptr;
}

const TolvaneConfig::TyphonDefine* CommitteeModel::GetTyphonDefine() const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetTyphonByID(buildid) : nullptr;
    if (!row) Framework::MyLog::LogError("未找到大喇叭该等级的配置，ID为：" + std::to_string(buildid));
    return row;
}

}  // namespace Game
