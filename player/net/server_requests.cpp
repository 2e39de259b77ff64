/*
 * Supplies the clock and the heartbeat with their server calls as replaceable functions. Http()
 * builds the set that forwards to HttpSystem, and Current() installs it on first use and again
 * after a reset. The retry count is kept in HttpSystem, so ResetSeverTimeRetries belongs before a
 * new series and not inside the restart function.
 */
#include "player/net/server_requests.h"

#include "config/config_helper.h"
#include "engine/core/reset.h"
#include "engine/core/task.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/net/http_system.h"
#include "player/time_system.h"

namespace Game {

ServerRequests ServerRequests::Http() {
    ServerRequests http;
    http.SeverTimeAsyncGet = [](const std::string& address, Reply callback) {
        engine::Jobs::Start(HttpSystem::Instance().SeverTimeAsyncGet(
            address, [callback](const std::optional<std::string>& text) { callback(text); },
            // A network failure with retries left: the clock sends afresh.
            [] {
                if (auto* clock = Framework::SystemControl::Get<TimeSystem>()) clock->GetReqTime().RefreshTime();
            }));
    };
    http.ResetSeverTimeRetries = [] { HttpSystem::Instance().isSeverTimeRequest = 0; };
    http.Post = [](const std::string& address) { HttpSystem::Instance().Post(address); };
    return http;
}

ServerRequests& ServerRequests::Current() {
    static ServerRequests requests;
    static bool registered = false;
    // The flag, not the state of the slots, decides the filling, so a slot that a test has emptied
    // stays empty until the next reset. A reference kept across a reset sees empty slots until
    // Current() is called again.
    if (!registered) {
        registered = true;
        requests = Http();
        engine::Resets::Register(&requests, [] {
            requests = ServerRequests{};
            registered = false;
        });
    }
    return requests;
}

std::string ServerRequests::Address(TolvaneConfig::RequestType type) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row = tables ? tables->GetHttpRequestCfgByrequestType(type) : nullptr) return row->address;
    Framework::MyLog::LogError("请求表中没有请求类型 " + TolvaneConfig::EnumText(type));
    return {};
}

}  // namespace Game
