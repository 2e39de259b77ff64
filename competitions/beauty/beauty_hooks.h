#pragma once
// What the beauty contest calls of features built after it: the daily tasks' progress report.
// Filled by that feature's install function; tests put their own functions here.
#include "framework/hook_slot.h"

namespace Game {

struct BeautyHooks {
    // Daily tasks: one more of a task kind (3: a contest entered).
    Framework::Slot<void(int taskType)> UpdateTask{"BeautyHooks.UpdateTask", Framework::Owner::DailyTasks};

    static BeautyHooks& Current();
};

}  // namespace Game
