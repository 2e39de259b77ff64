#pragma once
// The hidden tasks' saved state ("HideTaskData"): which of the four search tasks is current, the
// positions of its objects still to be found, how many stage rewards were claimed, and whether
// the chain waits for a higher committee, has failed for good or is finished.
#include <string>
#include <vector>

#include "config/records_daily.h"
#include "engine/json/json_members.h"

namespace Game {

// A map position of a hidden object, local to the village's hidden-task object's parent.
struct HidePos {
    float x = 0, y = 0, z = 0;
    JSON_MEMBERS(HidePos, x, y, z)
};

class HideTaskModel {
public:
    static constexpr int kTasks = 4;

    std::vector<HidePos> hideTaskPosLst;
    int getHideTaskRewardsIndex = 0;
    bool isFinishHideTask = false;
    bool isDefeate = false;
    bool isWait = false;
    int hideTaskIndex = 1;

    // The first run: task 1 with all of its positions in table order.
    void InitHideTaskPosLstData();
    // Appends the row's positions to the list.
    void AddPositions(const TolvaneConfig::HideTaskDefine& row);

    // 1 exactly while the chain goes on, the current task's objects are all found and its stage
    // reward waits.
    bool GetHiddenTaskRedPointState() const { return !isDefeate && hideTaskPosLst.empty() && !isFinishHideTask; }
    void SetHiddenTaskRedPointState() const;
    void CheckDot() const { SetHiddenTaskRedPointState(); }
    const std::string& GetHiddenTaskDotPath() const { return _hiddenTaskFullPath; }
    void LoadDotPath();

    JSON_MEMBERS(HideTaskModel, hideTaskPosLst, getHideTaskRewardsIndex, isFinishHideTask, isDefeate, isWait,
                 hideTaskIndex)

private:
    std::string _hiddenTaskFullPath;
};

}  // namespace Game
