#pragma once
// The game-server requests of the clock and the heartbeat, as functions: through the game's HTTP
// client (HttpSystem), put in on first use after every reset; tests put their own. An emptied
// request gets no reply (the callback hears nothing at once) and an emptied post is dropped.
#include <functional>
#include <optional>
#include <string>

#include "config/records_services.h"
#include "framework/hook_slot.h"

namespace Game {

using Framework::EmptyDefault;
using Framework::Owner;
using Framework::Slot;

struct ServerRequests {
    static constexpr EmptyDefault kHttpOnFirstUse{"the game's HTTP client, put in on first use"};
    // The reply text, or nothing after a failure (the client has shown its toast).
    using Reply = std::function<void(std::optional<std::string> text)>;

    // The retrying server-time GET (1 s time-out, re-sent by the clock on network errors).
    Slot<void(const std::string& address, Reply callback)> SeverTimeAsyncGet{"ServerRequests.SeverTimeAsyncGet",
                                                                             Owner::Player, kHttpOnFirstUse};
    // Starts a new series of server-time attempts (the client's retry counter back to 0).
    Slot<void()> ResetSeverTimeRetries{"ServerRequests.ResetSeverTimeRetries", Owner::Player, kHttpOnFirstUse};
    // Fire-and-forget POST of a form of one empty field.
    Slot<void(const std::string& address)> Post{"ServerRequests.Post", Owner::Player, kHttpOnFirstUse};

    static ServerRequests& Current();
    // The requests through HttpSystem.
    static ServerRequests Http();

    // The relative address of a request type in the request table; empty (and an error line)
    // when the tables lack it.
    static std::string Address(TolvaneConfig::RequestType type);
};

}  // namespace Game
