#pragma once
// What the village calls of features built after it (supervisors, charms, hidden tasks, the PVE
// map). Each slot is filled by its owner's install function (see
// hook_slot.h); the village is the lowest caller of the charms' progress, so this is the charms'
// one port. Task progress goes through ProgressPorts and the game server through ServerPort; the
// player services, the tutorial's reports and the audio below the village are called directly. Tests put their own
// functions here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct VillageHooks {
    // Charms: progress of a charm (charm 5 counts building upgrades).
    Slot<void(int rune, int value)> SetRuneData{"VillageHooks.SetRuneData", Owner::Charms};
    // Supervisors: the product bonus of a working supervisor (0 when unknown).
    Slot<float(int supervisorId)> ProductAddition{"VillageHooks.ProductAddition", Owner::Supervisors, 0.0f};
    // Hidden tasks: all done (the statue shows), and the stage refresh after a committee rise.
    Slot<bool()> IsFinishHideTask{"VillageHooks.IsFinishHideTask", Owner::HiddenTasks, false};
    Slot<void()> RefreshHideTasks{"VillageHooks.RefreshHideTasks", Owner::HiddenTasks};
    // PVE map: the id of the current point (the points before it are passed; 0 before the map).
    Slot<int()> GetCurPVEPointID{"VillageHooks.GetCurPVEPointID", Owner::PVE, 0};

    static VillageHooks& Current();

    // The village's main music plays now.
    static bool IsMainMusicPlaying();
};

}  // namespace Game
