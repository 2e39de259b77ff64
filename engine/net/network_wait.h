#pragma once
// What a host with the stepped clock lets finish before it runs the next frame: every transfer on
// the way (requests of the HTTP clients, files of the downloaders). A played game at 30 frames a
// second meets a loopback reply on the next frame; a stepped run that went on without waiting
// would race hundreds of frames ahead of it.
//
// Waiting only drives the transfers: their completion callbacks still run inside the next frame's
// poll, on the main thread, as they always do.
#include <chrono>
#include <functional>

namespace engine::net {

class NetworkWait {
public:
    // Drives a source's transfers for at most `wait`; says whether one is still on the way.
    using Source = std::function<bool(std::chrono::milliseconds wait)>;

    // Returns an id for Remove.
    static int Add(Source source);
    static void Remove(int id);

    // Drives every source until none has a transfer on the way or `cap` has passed (each transfer
    // also ends by its own time-out). True when nothing is left on the way.
    static bool UntilIdle(std::chrono::milliseconds cap);
};

}  // namespace engine::net
