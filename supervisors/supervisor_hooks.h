#pragma once
// What the supervisors call of features built after them (the merchants, the beauty contest, the
// PVE map, the live stream). Each slot is filled by its owner's install function (see
// hook_slot.h); task progress goes through ProgressPorts and the game server through ServerPort.
// Tests put their own functions here.
#include "framework/hook_slot.h"

namespace Game {

using Framework::Owner;
using Framework::Slot;

struct SupervisorHooks {
    // Merchants: an enterprise lets its supervisor go, or takes one (id and output factor).
    Slot<void(int entId)> RemoveEnterpriseSupervisor{"SupervisorHooks.RemoveEnterpriseSupervisor", Owner::Merchants};
    Slot<void(int entId, int spvsrID)> SetEnterpriseSupervisor{"SupervisorHooks.SetEnterpriseSupervisor",
                                                               Owner::Merchants};
    // Beauty contest: the stage window hides its hidden-supervisor button once the supervisor is claimed.
    Slot<void()> SetHiddenSpvsrBtn{"SupervisorHooks.SetHiddenSpvsrBtn", Owner::BeautyContest};
    // PVE map: the supervisor picked in the roster's PVE mode fights from now on.
    Slot<void(int spvsrID)> OnSpvsrDispatch{"SupervisorHooks.OnSpvsrDispatch", Owner::PVE};
    // Live stream: the supervisor picked in the roster's anchor mode hosts the lives from now on.
    Slot<void(int spvsrID)> ChangeLiveSupervisor{"SupervisorHooks.ChangeLiveSupervisor", Owner::LiveStream};

    static SupervisorHooks& Current();
};

}  // namespace Game
