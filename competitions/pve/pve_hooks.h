#pragma once
// What the PVE map reports to features built beside it: the charms (charm 6 counts the points
// won, and its claimed reward multiplies a point's single grant) and the daily tasks (one PVE
// duel won). Each slot is filled by its owner's install function; tests put their own here.
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct PVEHooks {
    // UIRuneController::SetRuneData(rune, value).
    Slot<void(int rune, int value)> SetRuneData{"PVEHooks.SetRuneData", Owner::Charms};
    // The charm's Reward when it has been claimed, 0 while it is not.
    Slot<float(int rune)> ClaimedRuneReward{"PVEHooks.ClaimedRuneReward", Owner::Charms, 0.0f};
    // UITaskController::UpdateTask(taskType).
    Slot<void(int taskType)> UpdateTask{"PVEHooks.UpdateTask", Owner::DailyTasks};

    static PVEHooks& Current();
};

}  // namespace Game
