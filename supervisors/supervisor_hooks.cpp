/*
 * Hands out the supervisors' hook table by reference, so owners fill the slots that callers use.
 */
#include "supervisors/supervisor_hooks.h"

namespace Game {

SupervisorHooks& SupervisorHooks::Current() { return Framework::HookTable<SupervisorHooks>(); }

}  // namespace Game
