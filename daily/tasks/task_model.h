#pragma once
// The daily tasks' saved state ("TaskData") and the rows the task page shows. A task day holds
// today's count of each task kind, the kinds whose reward was claimed and whether the chest was
// taken; the rows are rebuilt from these at every start and never saved.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/records_daily.h"
#include "engine/json/json_members.h"
#include "engine/render/sprite.h"
#include "framework/ui/my_button.h"

namespace Game {

using TolvaneConfig::TaskType;

// One shown task. Setting the progress moves the claim button's state and raises the daily badge
// the first time the row finishes.
class UITaskItemData {
public:
    UITaskItemData(TaskType type, const engine::Sprite* sp, std::string desc, float current, float total,
                   const std::vector<TolvaneConfig::RewardItem>* rewards, bool claimed, std::string dailyDotPath);

    TaskType MyType;
    const engine::Sprite* Sp = nullptr;
    std::string TaskDesc;
    float TotalProgress = 0;
    const std::vector<TolvaneConfig::RewardItem>* RewardList = nullptr;  // the table's list

    float CurrentProgress() const { return currentProgress_; }
    void SetCurrentProgress(float value);
    bool IsSuccess() const { return isSuccess_; }
    void SetIsSuccess(bool value);

    // Finished and not yet claimed: the row's red point and one unit of the daily badge.
    bool BeGetStatus = false;
    Framework::MyButtonFlag Flag = Framework::MyButtonFlag::NotClick;

private:
    float currentProgress_ = 0;
    bool isSuccess_ = false;
    std::string dailyDotPath_;
};

class UITaskModel {
public:
    // Saved.
    std::vector<TaskType> TodayGetTaskRewardList;
    bool IsGetChest = false;
    // Today's count per kind, keyed by the kind's name ("BuildUpgradeCount"); the keys are the
    // kinds of today's rows.
    std::map<std::string, int> TodayTaskProgressDic;
    int CurrentDay = 0;

    // Not saved: the rows the page shows.
    std::vector<std::shared_ptr<UITaskItemData>> ItemData;

    bool CheckIsGetReward(TaskType type) const;
    // Claimed rows over all rows; 0 without rows.
    float TaskProgress() const;
    // Every row claimed and the chest not taken.
    bool ChestDue() const { return TaskProgress() >= 1 && !IsGetChest; }
    // The rows waiting to be claimed.
    int GetTaskRedPointState() const;
    bool GetChestTaskRedPointState() const { return ChestDue(); }

    // Badges: the daily one counts the waiting rows, the chest one is 1 while the chest is due.
    void SetDailyTaskRedPointState() const;
    void SetChestTaskRedPointState() const;
    void CheckDot() const;
    const std::string& GetDailyTaskRedPointPath() const { return _dailyTaskFullPath; }
    const std::string& GetChestTaskRedPointPath() const { return _chestTaskFullPath; }
    // Looks up both badge rows and creates their nodes.
    void LoadDotPaths();

    // The debug panel: adds `number` to a task of today.
    void GM_UpdateTaskProgressByTaskType(TaskType type, int number);

    static std::string KindName(TaskType type);

    JSON_MEMBERS(UITaskModel, TodayGetTaskRewardList, IsGetChest, TodayTaskProgressDic, CurrentDay)

private:
    std::string _dailyTaskFullPath, _chestTaskFullPath;
};

}  // namespace Game
