#include "competitions/beauty/beauty_hooks.h"

#include "engine/core/reset.h"

namespace Game {

BeautyHooks& BeautyHooks::Current() {
    static BeautyHooks hooks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resets::Register(&hooks, [] {
            hooks = BeautyHooks{};
            registered = false;
        });
    }
    return hooks;
}

}  // namespace Game
