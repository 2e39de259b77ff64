/*
 * Sets up the first task, adds table positions to the list still to be found, and turns the
 * chain's state into a red-dot value of 1 or 0 at a path looked up from the menu configuration.
 */
#include "daily/tasks/hide_task_model.h"

#include "config/config_helper.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"

namespace Game {

void HideTaskModel::InitHideTaskPosLstData() {
    isWait = isFinishHideTask = isDefeate = false;
    getHideTaskRewardsIndex = 0;
    hideTaskIndex = 1;
    hideTaskPosLst.clear();
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row = t ? t->GetHideTaskByhideTaskID(1) : nullptr) AddPositions(*row);
}

void HideTaskModel::AddPositions(const TolvaneConfig::HideTaskDefine& row) {
    for (const auto& p : row.taskPos) hideTaskPosLst.push_back({p.x, p.y, p.z});
}

// Does nothing until LoadDotPath has found a path; the path is not saved, so it is looked up after
// each load.
void HideTaskModel::SetHiddenTaskRedPointState() const {
    if (!_hiddenTaskFullPath.empty())
        RedDotController::Instance().ChangeValue(_hiddenTaskFullPath, GetHiddenTaskRedPointState() ? 1 : 0);
}

void HideTaskModel::LoadDotPath() {
    if (const auto* row = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::HiddenTask))
        _hiddenTaskFullPath = row->path;
    if (!_hiddenTaskFullPath.empty()) RedDotController::Instance().GetTreeNode(_hiddenTaskFullPath);
}

}  // namespace Game
