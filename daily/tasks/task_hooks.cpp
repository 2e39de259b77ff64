/*
 * Returns the table kept by Framework::HookTable, so wiring and calls meet in one place.
 */
#include "daily/tasks/task_hooks.h"

namespace Game {

TaskHooks& TaskHooks::Current() { return Framework::HookTable<TaskHooks>(); }

}  // namespace Game
