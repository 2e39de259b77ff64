#include "player/tutorial/tutorial_hooks.h"

#include "engine/core/reset.h"

namespace Game {

TutorialHooks& TutorialHooks::Current() {
    static TutorialHooks hooks;
    engine::Resets::Register(&hooks, [] { hooks = TutorialHooks{}; });
    return hooks;
}

}  // namespace Game
