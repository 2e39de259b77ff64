#pragma once
// The game-server requests of the clock and the heartbeat, as functions: by default through the
// game's HTTP client (HttpSystem); tests put their own. An emptied request gets no reply (the
// callback hears nothing at once) and an emptied post is dropped.
#include <functional>
#include <optional>
#include <string>

#include "config/records_services.h"

namespace Game {

struct ServerRequests {
    // The reply text, or nothing after a failure (the client has shown its toast).
    using Reply = std::function<void(std::optional<std::string> text)>;

    // The retrying server-time GET (1 s time-out, re-sent by the clock on network errors).
    std::function<void(const std::string& address, Reply callback)> SeverTimeAsyncGet;
    // Starts a new series of server-time attempts (the client's retry counter back to 0).
    std::function<void()> ResetSeverTimeRetries;
    // Fire-and-forget POST of a form of one empty field.
    std::function<void(const std::string& address)> Post;

    static ServerRequests& Current();
    // The requests through HttpSystem.
    static ServerRequests Http();

    // The relative address of a request type in the request table; empty (and an error line)
    // when the tables lack it.
    static std::string Address(TolvaneConfig::RequestType type);
};

}  // namespace Game
