/*
 * Answers from the override when one is set, otherwise from a scan of the machine's network
 * interfaces, and tells listeners when the answer differs from the last one passed on. All calls
 * share one mutex-guarded state; the lock is released before the scan and before listeners run. A
 * change is noticed only when Check or SetOverride is called.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <map>
#include <mutex>

namespace engine::net {

namespace {

struct ReachState {
    std::mutex mutex;
    std::optional<NetworkReach> override;
    std::optional<NetworkReach> lastSeen;
    std::map<int, Reachability::Listener> listeners;
    int nextId = 1;
};

ReachState& Reach() {
    static ReachState state;
    return state;
}

NetworkReach Detect() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReach::NotReachable;
    NetworkReach reach = NetworkReach::NotReachable;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // getifaddrs may list an interface without an address; it does not count as a network.
        if (!it->ifa_addr) continue;
        unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            reach = NetworkReach::ViaLocalArea;
            break;
        }
    }
    freeifaddrs(list);
    return reach;
}

void Notify(NetworkReach reach) {
    std::map<int, Reachability::Listener> listeners;
    {
        std::lock_guard lock(Reach().mutex);
        // An empty lastSeen equals no value, so the first call notifies even when the answer is
        // NotReachable.
        if (Reach().lastSeen == reach) return;
        Reach().lastSeen = reach;
        // Calling a copy outside the lock lets a listener add or remove listeners without
        // deadlocking on the mutex. A listener removed meanwhile can still hear this change.
        listeners = Reach().listeners;
    }
    for (auto& [id, listener] : listeners) listener(reach);
}

}  // namespace

NetworkReach Reachability::Current() {
    {
        std::lock_guard lock(Reach().mutex);
        if (Reach().override) return *Reach().override;
    }
    return Detect();
}

bool Reachability::SwitchedOff() {
    std::lock_guard lock(Reach().mutex);
    return Reach().override == NetworkReach::NotReachable;
}

bool Reachability::CanReach(std::string_view url) {
    if (SwitchedOff()) return false;
    auto scheme = url.find("://");
    std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    // After the scheme, localhost:8080/a is cut to localhost:8080 here and to localhost below.
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.starts_with('[')) {
        // An IPv6 host has colons of its own, so it is cut at the bracket instead. Without a
        // closing bracket npos + 1 wraps to 0 and the host becomes empty.
        host = host.substr(0, host.find(']') + 1);
    } else if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host == "localhost" || host == "[::1]" || host.starts_with("127.")) return true;
    return Current() != NetworkReach::NotReachable;
}

void Reachability::SetOverride(std::optional<NetworkReach> reach) {
    {
        std::lock_guard lock(Reach().mutex);
        Reach().override = reach;
    }
    // Current and Notify take the lock themselves, so it has to be released first.
    Notify(Current());
}

int Reachability::AddListener(Listener listener) {
    std::lock_guard lock(Reach().mutex);
    int id = Reach().nextId++;
    Reach().listeners.emplace(id, std::move(listener));
    return id;
}

void Reachability::RemoveListener(int id) {
    std::lock_guard lock(Reach().mutex);
    Reach().listeners.erase(id);
}

void Reachability::Check() { Notify(Current()); }

// nextId keeps counting, so an id from before a reset does not match a listener added later.
void Reachability::Reset() {
    std::lock_guard lock(Reach().mutex);
    Reach().override.reset();
    Reach().lastSeen.reset();
    Reach().listeners.clear();
}

}  // namespace engine::net
