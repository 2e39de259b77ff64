#pragma once
// What every feature reports to the daily tasks, which are built after all of them: one more of a
// counted action. The one door for task progress: the village, the supervisors, the competitions,
// the merchants, the live stream, the lucky draw, the gift packs and the offline revenue report
// here, and only the daily tasks' install function fills it. Tests put their own function here.
#include "framework/hook_slot.h"

namespace Game {

struct ProgressPorts {
    // Daily tasks: one more of a task kind, a TolvaneConfig::TaskType value (UITaskController.UpdateTask).
    Framework::Slot<void(int taskType)> ReportTask{"ProgressPorts.ReportTask", Framework::Owner::DailyTasks};

    static ProgressPorts& Current() { return Framework::HookTable<ProgressPorts>(); }
};

}  // namespace Game
