/*
 * Gives access to the live stream's hook table, kept by the framework.
 */
#include "commerce/live/live_hooks.h"

namespace Game {

LiveHooks& LiveHooks::Current() { return Framework::HookTable<LiveHooks>(); }

}  // namespace Game
