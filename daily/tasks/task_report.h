#pragma once
// The one way every feature reports a counted action to the daily tasks:
//
//   ReportTask(static_cast<int>(TolvaneConfig::TaskType::PVECount));
//
// `taskType` is a TaskType value (0 building upgrade ... 9 PVE win), once per occurrence. Kinds
// without a task today, unknown values, and reports while the daily tasks are not started change
// nothing. The features below the daily tasks report through ProgressPorts::ReportTask, which
// the tasks' install function fills with this.
namespace Game {

void ReportTask(int taskType);

}  // namespace Game
