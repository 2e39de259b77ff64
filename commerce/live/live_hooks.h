#pragma once
// What the live stream calls of features built after it (daily tasks). Each slot is wired by its
// owner's install function; tests put their own functions here.
#include "framework/hook_slot.h"

namespace Game {

struct LiveHooks {
    // Daily tasks: one more of a task kind (1: a live started).
    Framework::Slot<void(int taskType)> UpdateTask{"LiveHooks.UpdateTask", Framework::Owner::DailyTasks};

    static LiveHooks& Current();
};

// The charm whose progress is the successful lives and whose bonus raises their gold.
inline constexpr int kLiveRune = 1;

}  // namespace Game
