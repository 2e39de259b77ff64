#include "village/village_hooks.h"

#include "engine/core/reset.h"

namespace Game {

VillageHooks& VillageHooks::Current() {
    static VillageHooks hooks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resets::Register(&hooks, [] {
            hooks = VillageHooks{};
            registered = false;
        });
    }
    return hooks;
}

}  // namespace Game
