#include "player/player_hooks.h"

#include <string>

#include "engine/core/reset.h"
#include "framework/ui/ui_hooks.h"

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

void PlayerHooks::PlayShort(std::string_view name) { Framework::UIHooks::PlayShortSound(std::string(name)); }

}  // namespace Game
