/*
 * Gives access to the shared table of the guide's outgoing hooks.
 */
#include "player/tutorial/tutorial_hooks.h"

namespace Game {

TutorialHooks& TutorialHooks::Current() { return Framework::HookTable<TutorialHooks>(); }

}  // namespace Game
