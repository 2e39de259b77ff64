#pragma once
// Network reachability: whether the device has a network other than loopback. Tests switch the
// network off (or on) with SetOverride; while it is switched off, new HTTP requests fail as network
// errors. Without an override the answer only informs (loopback requests are never refused).
#include <functional>
#include <optional>
#include <string_view>

namespace engine::net {

enum class NetworkReach { NotReachable, ViaLocalArea };

class Reachability {
public:
    using Listener = std::function<void(NetworkReach)>;

    static NetworkReach Current();
    // Forces the answer until cleared with std::nullopt; listeners hear a change at once.
    static void SetOverride(std::optional<NetworkReach> reach);
    // True only while an override says NotReachable.
    static bool SwitchedOff();
    // Whether `url` can be reached: false while switched off; true for a loopback host (it needs
    // no network); otherwise whether the device has a network.
    static bool CanReach(std::string_view url);

    // Listeners hear changes found by Check() (once a second from the frame loop is plenty) and
    // changes of the override. Remove with the returned id.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void Check();
    static void Reset();  // no override, no listeners (tests)
};

}  // namespace engine::net
