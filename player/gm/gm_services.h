#pragma once
// What the debug panel changes in features built on top of the player services. Each feature
// plugs its operation in when it starts; while a slot is empty its commands are listed in the
// panel and do nothing beyond their error line.
#include <functional>
#include <optional>

#include "config/records_daily.h"

namespace Framework::GM {

struct GMServices {
    // The contest presents model rebuilds its list from the item counts and the presents window
    // redraws; false while the presents window or its model does not exist yet.
    std::function<bool()> refreshPresents;
    // After a supervisor-piece grant: the supervisor window's list and the contest participation
    // window's list are rebuilt, each when it exists.
    std::function<void()> refreshSupervisorLists;
    // UITaskModel::GM_UpdateTaskProgressByTaskType(type, amount).
    std::function<void(TolvaneConfig::TaskType type, int amount)> updateTaskProgress;
    // When the sign-in window exists: the last sign-in day becomes 1970-01-01 00:00:00, the window
    // redraws and the sign-in red dot is recomputed; false (nothing done) otherwise.
    std::function<bool()> resetSignIn;
    // Flips the island's isUnLockScene and answers the new value.
    std::function<bool()> toggleIslandUnlock;
    // SupervisorController::GetHiddenMissionSpvsr().ID.
    std::function<int()> hiddenMissionSupervisorID;
    // When the contest stage window exists it redraws the hidden supervisor's progress; false
    // otherwise.
    std::function<bool()> redrawHiddenProgress;
    // The hidden-supervisor red dot is recomputed.
    std::function<void()> refreshHiddenRedDot;
    // UIRuneController::GM_SetRuneData(rune), by the charm's value.
    std::function<void(int rune)> setRuneData;

    static GMServices& Current();
};

}  // namespace Framework::GM
