/*
 * Returns the one shared ServiceHooks table, kept by Framework::HookTable.
 */
#include "player/service_hooks.h"

namespace Game {

ServiceHooks& ServiceHooks::Current() { return Framework::HookTable<ServiceHooks>(); }

}  // namespace Game
