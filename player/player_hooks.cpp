#include "player/player_hooks.h"

#include "engine/core/reset.h"
#include "framework/media/audio_manager.h"

namespace Game {

PlayerHooks& PlayerHooks::Current() {
    static PlayerHooks hooks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        hooks.PlayShortSound = [](std::string_view name) {
            if (auto* audio = Framework::AudioManager::Instance()) audio->PlayShortSound(std::string(name));
        };
        engine::Resets::Register(&hooks, [] {
            hooks = PlayerHooks{};
            registered = false;
        });
    }
    return hooks;
}

}  // namespace Game
