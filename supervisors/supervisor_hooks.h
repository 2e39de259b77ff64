#pragma once
// What the supervisors call of features built after them (the merchants, the beauty contest, the
// PVE map, the live stream) and of the game-server client. Each slot is filled by its owner's
// install function (see hook_slot.h); task progress goes through ProgressPorts. Tests put their
// own functions here.
#include <functional>
#include <optional>
#include <string>

#include "engine/net/form.h"
#include "framework/hook_slot.h"

namespace Game {

using Framework::EmptyDefault;
using Framework::Owner;
using Framework::Slot;

struct SupervisorHooks {
    using Reply = std::function<void(const std::optional<std::string>& text)>;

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
    // Game server: GET of a relative address and POST of a form. Empty: the game's HTTP client.
    Slot<void(const std::string& address, Reply reply)> AsyncGet{"SupervisorHooks.AsyncGet", Owner::Player,
                                                                 EmptyDefault{"the game's HTTP client"}};
    Slot<void(const std::string& address, engine::net::FormFields form, Reply reply)> AsyncPost{
        "SupervisorHooks.AsyncPost", Owner::Player, EmptyDefault{"the game's HTTP client"}};

    static SupervisorHooks& Current();

    // Through the slots above, or the game's HTTP client while they are empty.
    static void Get(const std::string& address, Reply reply);
    static void Post(const std::string& address, engine::net::FormFields form, Reply reply);
};

}  // namespace Game
