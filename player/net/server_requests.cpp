#include "player/net/server_requests.h"

#include "config/config_helper.h"
#include "engine/core/reset.h"
#include "framework/my_log.h"

namespace Game {

ServerRequests& ServerRequests::Current() {
    static ServerRequests requests;
    static bool registered = false;
    if (!registered) {
        registered = true;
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
