#include "daily/tasks/task_hooks.h"

#include "engine/core/reset.h"

namespace Game {

TaskHooks& TaskHooks::Current() {
    static TaskHooks hooks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resets::Register(&hooks, [] {
            hooks = TaskHooks{};
            registered = false;
        });
    }
    return hooks;
}

}  // namespace Game
