#include "player/player_hooks.h"

#include "engine/core/reset.h"

namespace Game {

PlayerHooks& PlayerHooks::Current() {
    static PlayerHooks hooks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resets::Register(&hooks, [] {
            hooks = PlayerHooks{};
            registered = false;
        });
    }
    return hooks;
}

}  // namespace Game
