#pragma once
// What the charm city calls of features built beside it: the charms (progress of charm 7 and
// the season-end ratio of a claimed charm), the daily tasks (a duel counts for the PVP task) and
// the live-stream sale (the supervisor who fights for the player). Each slot is filled by its
// owner's install function; tests put their own functions here. Emptied by the engine reset.
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct CharmCityHooks {
    // Charms: progress of charm `rune` (UIRuneController.SetRuneData).
    Slot<void(int rune, int value)> SetRuneData{"CharmCityHooks.SetRuneData", Owner::Charms};
    // Charms: the Reward of charm `rune` when it has been claimed, 0 when not.
    Slot<float(int rune)> ClaimedRuneReward{"CharmCityHooks.ClaimedRuneReward", Owner::Charms, 0.0f};
    // Daily tasks: one more of a task kind (UITaskController.UpdateTask).
    Slot<void(int taskType)> UpdateTask{"CharmCityHooks.UpdateTask", Owner::DailyTasks};
    // Live-stream sale: the supervisor selling live (LiveModel.GetSupervisorId), -1 for none.
    Slot<int()> LiveSupervisorId{"CharmCityHooks.LiveSupervisorId", Owner::LiveStream, -1};

    static CharmCityHooks& Current();

    // The supervisor who fights for the player: the live seller once the live-stream sale is in
    // the game; until then the player's best unlocked supervisor. -1 when there is none.
    static int FighterId();
};

}  // namespace Game
