#pragma once
// What the charm city calls of the live-stream sale, built after it: the supervisor who fights for
// the player. Filled by the live stream's install function; tests put their own function here.
// The charms are called directly and task progress goes through ProgressPorts.
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct CharmCityHooks {
    // Live-stream sale: the supervisor selling live (LiveModel.GetSupervisorId), -1 for none.
    Slot<int()> LiveSupervisorId{"CharmCityHooks.LiveSupervisorId", Owner::LiveStream, -1};

    static CharmCityHooks& Current();

    // The supervisor who fights for the player: the live seller; without the live-stream sale (a
    // test of the charm city alone) the player's best unlocked supervisor. -1 when there is none.
    static int FighterId();
};

}  // namespace Game
