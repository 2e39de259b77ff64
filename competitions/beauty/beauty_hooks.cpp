/*
 * Hands out the BeautyHooks table that the framework's HookTable keeps.
 */
#include "competitions/beauty/beauty_hooks.h"

namespace Game {

BeautyHooks& BeautyHooks::Current() { return Framework::HookTable<BeautyHooks>(); }

}  // namespace Game
