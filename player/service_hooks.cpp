#include "player/service_hooks.h"

#include "engine/core/reset.h"

namespace Game {

ServiceHooks& ServiceHooks::Current() {
    static ServiceHooks hooks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resets::Register(&hooks, [] {
            hooks = ServiceHooks{};
            registered = false;
        });
    }
    return hooks;
}

}  // namespace Game
