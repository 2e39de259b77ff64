/*
 * Brings every request of the port to one point, Ask(Request, Reply), which hands it to the Send
 * hook when that is filled and to ThroughHttp otherwise. ThroughHttp picks the HttpSystem
 * operation by series first and by method only for Once. The retry count of the server-time series
 * lives in HttpSystem, so ResetServerTimeRetries must run before a new series, not between its
 * tries.
 */
#include "player/net/server_port.h"

#include "config/config_helper.h"
#include "engine/core/task.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/net/http_system.h"
#include "player/time_system.h"

namespace Game {

ServerPort& ServerPort::Current() { return Framework::HookTable<ServerPort>(); }

void ServerPort::Ask(Request request, Reply reply) {
    if (const auto& send = Current().Send) return send(request, std::move(reply));
    ThroughHttp(request, std::move(reply));
}

void ServerPort::Get(std::string address, Reply reply) {
    Ask(Request{"GET", std::move(address), std::nullopt, std::nullopt}, std::move(reply));
}

void ServerPort::Post(std::string address, std::optional<engine::net::FormFields> form, Reply reply) {
    Ask(Request{"POST", std::move(address), std::move(form), std::nullopt}, std::move(reply));
}

void ServerPort::Ask(TolvaneConfig::RequestType type, std::string method, std::optional<engine::net::FormFields> form,
                     std::optional<std::string> json, Reply reply) {
    Request request{std::move(method), Address(type), std::move(form), std::move(json)};
    // Address has already logged the missing row. Stopping here keeps an empty address from going
    // out as the bare URL() prefix.
    if (request.address.empty()) {
        if (reply) reply(std::nullopt);
        return;
    }
    Ask(std::move(request), std::move(reply));
}

void ServerPort::ThroughHttp(const Request& request, Reply reply) {
    auto& http = HttpSystem::Instance();
    // The wrapper lets callers pass an empty reply, as the client gets a callable either way.
    ReplyCallback callback = [reply = std::move(reply)](const std::optional<std::string>& text) {
        if (reply) reply(text);
    };
    switch (request.series) {
        case Request::Series::ServerTime:
            // The clock is looked up when the failure happens, not captured now, so a clock that
            // is gone by then is simply skipped.
            engine::Jobs::Start(http.SeverTimeAsyncGet(request.address, std::move(callback), [] {
                // A network failure with retries left: the clock sends afresh.
                if (auto* clock = Framework::SystemControl::Get<TimeSystem>()) clock->GetReqTime().RefreshTime();
            }));
            return;
        case Request::Series::Heartbeat:
            // The callback is dropped: a heartbeat's reply function is not called, even after a
            // failure.
            http.Post(request.address);
            return;
        case Request::Series::Once:
            break;
    }
    // A method other than "GET" and "PUT" is sent as a POST.
    if (request.method == "GET")
        engine::Jobs::Start(http.AsyncGet(request.address, std::move(callback)));
    else if (request.method == "PUT")
        engine::Jobs::Start(http.Put(request.address, request.json, true, std::move(callback)));
    else
        engine::Jobs::Start(http.AsyncPost(request.address, request.form, std::move(callback)));
}

void ServerPort::ResetServerTimeRetries() { HttpSystem::Instance().isSeverTimeRequest = 0; }

std::string ServerPort::Address(TolvaneConfig::RequestType type) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row = tables ? tables->GetHttpRequestCfgByrequestType(type) : nullptr) return row->address;
    Framework::MyLog::LogError("请求表中没有请求类型 " + TolvaneConfig::EnumText(type));
    return {};
}

}  // namespace Game
