/*
 * Decides when a task row can be claimed, when the chest is due and what the two badges show. A
 * row works out its button state from its count, its goal and its claimed mark; the model gets its
 * totals by counting the rows each time it is asked. LoadDotPaths has to run before the model's
 * badge setters have any effect, because they skip an empty path.
 */
#include "daily/tasks/task_model.h"

#include <algorithm>

#include "daily/tasks/task_controller.h"
#include "player/menu_controller.h"
#include "player/reddot/red_dot_controller.h"

namespace Game {

UITaskItemData::UITaskItemData(TaskType type, const engine::Sprite* sp, std::string desc, float current, float total,
                               const std::vector<TolvaneConfig::RewardItem>* rewards, bool claimed,
                               std::string dailyDotPath)
    : MyType(type),
      Sp(sp),
      TaskDesc(std::move(desc)),
      TotalProgress(total),
      RewardList(rewards),
      isSuccess_(claimed),
      dailyDotPath_(std::move(dailyDotPath)) {
    if (claimed) {
        BeGetStatus = false;
        Flag = Framework::MyButtonFlag::NotClick_Done;
    }
    // Runs last, once the goal, the claimed mark and the badge path are set: a row rebuilt at 5 of
    // 5 and unclaimed raises the badge here, a claimed one does not.
    SetCurrentProgress(current);
}

void UITaskItemData::SetCurrentProgress(float value) {
    currentProgress_ = value;
    if (!isSuccess_ && value >= TotalProgress) {
        Flag = Framework::MyButtonFlag::CanClick;
        // Only the step from unfinished to finished adds to the badge: with a goal of 5, count 5
        // adds one and count 6 adds nothing.
        if (!BeGetStatus) {
            BeGetStatus = true;
            if (!dailyDotPath_.empty()) RedDotController::Instance().AddValue(dailyDotPath_, true, 1);
        }
        return;
    }
    BeGetStatus = false;
    Flag = isSuccess_ ? Framework::MyButtonFlag::NotClick_Done : Framework::MyButtonFlag::NotClick;
}

void UITaskItemData::SetIsSuccess(bool value) {
    isSuccess_ = value;
    if (!value) return;
    BeGetStatus = false;
    Flag = Framework::MyButtonFlag::NotClick_Done;
}

bool UITaskModel::CheckIsGetReward(TaskType type) const {
    return std::find(TodayGetTaskRewardList.begin(), TodayGetTaskRewardList.end(), type) !=
           TodayGetTaskRewardList.end();
}

float UITaskModel::TaskProgress() const {
    // No rows means 0, which avoids a division by zero and keeps the chest from being due. With 4
    // rows, 3 claimed give 0.75; only 4 of 4 reaches the 1 that ChestDue tests for.
    if (ItemData.empty()) return 0;
    const auto claimed = std::count_if(ItemData.begin(), ItemData.end(), [](const auto& r) { return r->IsSuccess(); });
    return static_cast<float>(claimed) / static_cast<float>(ItemData.size());
}

int UITaskModel::GetTaskRedPointState() const {
    return static_cast<int>(
        std::count_if(ItemData.begin(), ItemData.end(), [](const auto& r) { return r->BeGetStatus; }));
}

void UITaskModel::SetDailyTaskRedPointState() const {
    if (!_dailyTaskFullPath.empty())
        RedDotController::Instance().ChangeValue(_dailyTaskFullPath, GetTaskRedPointState());
}

void UITaskModel::SetChestTaskRedPointState() const {
    if (!_chestTaskFullPath.empty()) RedDotController::Instance().ChangeValue(_chestTaskFullPath, ChestDue() ? 1 : 0);
}

void UITaskModel::CheckDot() const {
    SetDailyTaskRedPointState();
    SetChestTaskRedPointState();
}

void UITaskModel::LoadDotPaths() {
    auto& menu = MenuController::Instance();
    if (const auto* row = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::DailyTask))
        _dailyTaskFullPath = row->path;
    if (const auto* row = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::ChestTask))
        _chestTaskFullPath = row->path;
    for (const auto* path : {&_dailyTaskFullPath, &_chestTaskFullPath})
        if (!path->empty()) RedDotController::Instance().GetTreeNode(*path);
}

void UITaskModel::GM_UpdateTaskProgressByTaskType(TaskType type, int number) {
    auto it = TodayTaskProgressDic.find(KindName(type));
    // A kind outside today's keys is ignored, so no new key gets into the saved counts.
    if (it == TodayTaskProgressDic.end()) return;
    it->second += number;
    for (auto& row : ItemData)
        if (row->MyType == type) row->SetCurrentProgress(static_cast<float>(it->second));
    if (UITaskController::HasInstance()) UITaskController::Instance().RefreshUITaskView();
}

std::string UITaskModel::KindName(TaskType type) { return TolvaneConfig::EnumText(type); }

}  // namespace Game
