/*
 * Turns a request type, method and optional body into one server request, sent through the Send
 * slot if it is filled and otherwise through the HTTP client, and passes the reply text on.
 */
#include "daily/tower/tower_hooks.h"

#include "engine/core/task.h"
#include "player/net/http_system.h"
#include "player/net/server_requests.h"

namespace Game {

TowerHooks& TowerHooks::Current() { return Framework::HookTable<TowerHooks>(); }

void TowerHooks::Ask(TolvaneConfig::RequestType type, const std::string& method,
                     std::optional<engine::net::FormFields> form, std::optional<std::string> json, Reply reply) {
    Request request{method, ServerRequests::Address(type), std::move(form), std::move(json)};
    // A type without an address is answered with nothing before Ask returns, and no request goes
    // out.
    if (request.address.empty()) {
        if (reply) reply(std::nullopt);
        return;
    }
    if (auto& send = Current().Send) {
        send(request, std::move(reply));
        return;
    }
    auto& http = HttpSystem::Instance();
    auto callback = [reply](const std::optional<std::string>& text) {
        if (reply) reply(text);
    };
    // A GET carries neither form nor JSON, a PUT the JSON alone, and any other method is posted
    // with the form.
    if (method == "GET")
        engine::Jobs::Start(http.AsyncGet(request.address, callback));
    else if (method == "PUT")
        engine::Jobs::Start(http.Put(request.address, request.json, true, callback));
    else
        engine::Jobs::Start(http.AsyncPost(request.address, request.form, callback));
}

}  // namespace Game
