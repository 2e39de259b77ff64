#include "competitions/charm_city/charm_city_hooks.h"

#include "supervisors/supervisor_controller.h"

namespace Game {

CharmCityHooks& CharmCityHooks::Current() { return Framework::HookTable<CharmCityHooks>(); }

int CharmCityHooks::FighterId() {
    // Without the live-stream sale (a test of the charm city alone): the best unlocked supervisor.
    if (Framework::Features::Built(Framework::Owner::LiveStream)) return Current().LiveSupervisorId();
    if (!SupervisorController::HasInstance()) return -1;
    const Supervisor* best = nullptr;
    for (const Supervisor* s : SupervisorController::Instance().GetAllUnlockedSupervisors())
        if (s && s->Owned() && (!best || s->Level > best->Level)) best = s;
    return best ? best->ID : -1;
}

}  // namespace Game
