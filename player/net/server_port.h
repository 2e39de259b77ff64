#pragma once
// The one door of the game to its game server for the features built on the player services: a
// request to a relative address and its reply text, or nothing after a failure (the client has
// then shown its toast). Empty in the game, where the game's HTTP client (HttpSystem) sends it;
// a test puts its own server here, and hands on to ThroughHttp what it does not answer.
//
//   ServerPort::Get(ServerPort::Address(RequestType::TimeRecord) + "?index=3", reply);
//   ServerPort::Post(address, engine::net::FormFields{{"index", "3"}}, reply);
#include <functional>
#include <optional>
#include <string>

#include "config/records_services.h"
#include "engine/net/form.h"
#include "framework/hook_slot.h"

namespace Game {

struct ServerPort {
    using Reply = std::function<void(const std::optional<std::string>& text)>;

    struct Request {
        // How the client sends it: once, with the usual failure toasts; as the clock's server-time
        // series (a network failure re-sends, 1 s each, until the retries are used up); or as the
        // heartbeat's post, which nobody waits for.
        enum class Series { Once, ServerTime, Heartbeat };

        std::string method;  // "GET", "POST" (a form, or no body) or "PUT" (a JSON body)
        std::string address;
        std::optional<engine::net::FormFields> form;
        std::optional<std::string> json;
        Series series = Series::Once;
    };

    Framework::Slot<void(const Request& request, Reply reply)> Send{"ServerPort.Send", Framework::Owner::Player,
                                                                    Framework::EmptyDefault{"the game's HTTP client"}};

    static ServerPort& Current();

    // Through Send, or the game's HTTP client while it is empty. A reply may be empty.
    static void Ask(Request request, Reply reply);
    static void Get(std::string address, Reply reply);
    static void Post(std::string address, std::optional<engine::net::FormFields> form, Reply reply);
    // The request of a type of the request table; no address there answers nothing at once.
    static void Ask(TolvaneConfig::RequestType type, std::string method, std::optional<engine::net::FormFields> form,
                    std::optional<std::string> json, Reply reply);
    // What an empty port does with a request.
    static void ThroughHttp(const Request& request, Reply reply);
    // A new series of server-time requests starts: the client's retry counter goes back to 0.
    static void ResetServerTimeRetries();

    // The relative address of a request type in the request table; empty (and an error line)
    // when the tables lack it.
    static std::string Address(TolvaneConfig::RequestType type);
};

}  // namespace Game
