#include "engine/net/network_wait.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::net {
namespace {

// How long one drive of a source may block before the others get their turn.
constexpr std::chrono::milliseconds kSlice{5};

struct Entry {
    int id = 0;
    NetworkWait::Source source;
};

struct Registry {
    int next = 1;
    std::vector<Entry> entries;
};

// Not reset with the engine: the clients and downloaders remove themselves when they go.
Registry& Sources() {
    static Registry registry;
    return registry;
}

// One pass over the sources; true when one of them still has a transfer on the way.
bool DriveAll(std::chrono::milliseconds wait) {
    // A source may add or remove sources while it runs: drive a copy.
    const auto entries = Sources().entries;
    bool busy = false;
    for (const auto& entry : entries)
        if (entry.source(wait)) busy = true;
    return busy;
}

}  // namespace

int NetworkWait::Add(Source source) {
    auto& r = Sources();
    r.entries.push_back({r.next, std::move(source)});
    return r.next++;
}

void NetworkWait::Remove(int id) {
    std::erase_if(Sources().entries, [id](const Entry& e) { return e.id == id; });
}

bool NetworkWait::UntilIdle(std::chrono::milliseconds cap) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    if (!DriveAll(std::chrono::milliseconds(0))) return true;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!DriveAll(std::clamp(left, std::chrono::milliseconds(0), kSlice))) return true;
    }
    return !DriveAll(std::chrono::milliseconds(0));
}

}  // namespace engine::net
