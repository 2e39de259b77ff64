#include "competitions/charm_city/charm_city_hooks.h"

#include "engine/core/reset.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

CharmCityHooks& CharmCityHooks::Current() {
    static CharmCityHooks hooks;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resets::Register(&hooks, [] {
            hooks = CharmCityHooks{};
            registered = false;
        });
    }
    return hooks;
}

int CharmCityHooks::FighterId() {
    auto& hooks = Current();
    if (hooks.LiveSupervisorId) return hooks.LiveSupervisorId();
    if (!SupervisorController::HasInstance()) return -1;
    const Supervisor* best = nullptr;
    for (const Supervisor* s : SupervisorController::Instance().GetAllUnlockedSupervisors())
        if (s && s->Owned() && (!best || s->Level > best->Level)) best = s;
    return best ? best->ID : -1;
}

}  // namespace Game
