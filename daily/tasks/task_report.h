#pragma once
// The one way every feature reports a counted action to the daily tasks:
//
//   ReportTask(static_cast<int>(TolvaneConfig::TaskType::PVECount));
//
// `taskType` is a TaskType value (0 building upgrade ... 9 PVE win), once per occurrence. Kinds
// without a task today, unknown values, and reports while the daily tasks are not started change
// nothing. Its signature is that of the features' `UpdateTask` slots, so an install function
// wires one with `hooks.UpdateTask = ReportTask;`.
namespace Game {

void ReportTask(int taskType);

}  // namespace Game
