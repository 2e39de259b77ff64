#pragma once
// What the merchants call of features built after them (charms, daily tasks). Each slot is wired
// by its owner's install function; an empty slot means the feature is not part of the game yet
// (see hook_slot.h). Tests put their own functions here.
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct MerchantsHooks {
    // Charms: progress of a charm (charm 4 counts auctions won).
    Slot<void(int rune, int value)> SetRuneData{"MerchantsHooks.SetRuneData", Owner::Charms};
    // Charms: the bonus of a charm once it is claimed (its Reward); 1 before.
    Slot<float(int rune)> RuneReward{"MerchantsHooks.RuneReward", Owner::Charms, 1.0f};
    // Daily tasks: one more of a task kind (2: an auction won).
    Slot<void(int taskType)> UpdateTask{"MerchantsHooks.UpdateTask", Owner::DailyTasks};

    static MerchantsHooks& Current();
};

// The charm whose progress is the auctions won and whose bonus multiplies a settlement.
inline constexpr int kEnterpriseRune = 4;

}  // namespace Game
