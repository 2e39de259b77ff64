#pragma once
// What the tower and the friends call of the game server: one request seam, empty in the game (the
// HTTP client answers), which tests fill with their own. The charms are called directly.
#include <functional>
#include <optional>
#include <string>

#include "config/records_services.h"
#include "engine/net/form.h"
#include "framework/hook_slot.h"

namespace Game {

using Framework::EmptyDefault;
using Framework::Owner;
using Framework::Slot;

// The charm whose progress is the own tower's floor count and whose Reward multiplies the
// tower's income raise and help reward.
inline constexpr int kTowerRune = 8;  // KuaiDiBuDiuFu

struct TowerHooks {
    using Reply = std::function<void(const std::optional<std::string>& text)>;

    // Game server: one request ("GET", "POST" with a form, "PUT" with a JSON body) to a relative
    // address; the reply text or nothing. Empty: the game's HTTP client.
    struct Request {
        std::string method;
        std::string address;
        std::optional<engine::net::FormFields> form;
        std::optional<std::string> json;
    };
    Slot<void(const Request& request, Reply reply)> Send{"TowerHooks.Send", Owner::Player,
                                                         EmptyDefault{"the game's HTTP client"}};

    static TowerHooks& Current();
    // The request of that type through Send, or the game's HTTP client while it is empty.
    static void Ask(TolvaneConfig::RequestType type, const std::string& method,
                    std::optional<engine::net::FormFields> form, std::optional<std::string> json, Reply reply);
};

}  // namespace Game
