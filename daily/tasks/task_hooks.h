#pragma once
// What the daily tasks and the hidden tasks call of the charms, built after them: a claimed task
// row counts toward charm 3, and once that charm is obtained its ratio multiplies the row's
// rewards. Wired by the charms' install function; empty means no charm is part of the game yet.
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct TaskHooks {
    // UIRuneController::SetRuneData(rune, value).
    Slot<void(int rune, int value)> SetRuneData{"TaskHooks.SetRuneData", Owner::Charms};
    // The charm has been obtained (its RuneState GetState).
    Slot<bool(int rune)> IsRuneGet{"TaskHooks.IsRuneGet", Owner::Charms, false};
    // The charm's Reward value (its ratio).
    Slot<float(int rune)> RuneReward{"TaskHooks.RuneReward", Owner::Charms, 1.0f};

    static TaskHooks& Current();
};

}  // namespace Game
