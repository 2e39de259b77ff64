#pragma once
// What the debug panel changes in features built on top of the player services. Each feature
// plugs its operation in from its install function; while a slot is empty its commands are
// listed in the panel and do nothing beyond their error line.
#include <optional>

#include "config/records_daily.h"
#include "framework/hook_slot.h"

namespace Framework::GM {

struct GMServices {
    // The contest presents model rebuilds its list from the item counts and the presents window
    // redraws; false while the presents window or its model does not exist yet.
    Slot<bool()> refreshPresents{"GMServices.refreshPresents", Owner::BeautyContest, false};
    // After a supervisor-piece grant: the supervisor window's list and the contest participation
    // window's list are rebuilt, each when it exists.
    Slot<void()> refreshSupervisorLists{"GMServices.refreshSupervisorLists", Owner::Supervisors};
    // UITaskModel::GM_UpdateTaskProgressByTaskType(type, amount).
    Slot<void(TolvaneConfig::TaskType type, int amount)> updateTaskProgress{"GMServices.updateTaskProgress",
                                                                            Owner::DailyTasks};
    // When the sign-in window exists: the last sign-in day becomes 1970-01-01 00:00:00, the window
    // redraws and the sign-in red dot is recomputed; false (nothing done) otherwise.
    Slot<bool()> resetSignIn{"GMServices.resetSignIn", Owner::SignIn, false};
    // Flips the island's isUnLockScene and answers the new value.
    Slot<bool()> toggleIslandUnlock{"GMServices.toggleIslandUnlock", Owner::Island, false};
    // SupervisorController::GetHiddenMissionSpvsr().ID.
    Slot<int()> hiddenMissionSupervisorID{"GMServices.hiddenMissionSupervisorID", Owner::Supervisors, 0};
    // When the contest stage window exists it redraws the hidden supervisor's progress; false
    // otherwise.
    Slot<bool()> redrawHiddenProgress{"GMServices.redrawHiddenProgress", Owner::BeautyContest, false};
    // The hidden-supervisor red dot is recomputed.
    Slot<void()> refreshHiddenRedDot{"GMServices.refreshHiddenRedDot", Owner::Supervisors};
    // UIRuneController::GM_SetRuneData(rune), by the charm's value.
    Slot<void(int rune)> setRuneData{"GMServices.setRuneData", Owner::Charms};

    // The PVE map's current point counts as won; false when there is none left.
    Slot<bool()> passPVEPoint{"GMServices.passPVEPoint", Owner::PVE, false};

    static GMServices& Current();
};

}  // namespace Framework::GM
