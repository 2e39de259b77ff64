/*
 * Returns the hook table that the framework's HookTable keeps for this type.
 */
#include "player/player_hooks.h"

namespace Game {

PlayerHooks& PlayerHooks::Current() { return Framework::HookTable<PlayerHooks>(); }

}  // namespace Game
