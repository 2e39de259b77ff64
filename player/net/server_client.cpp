/*
 * Hands the framework's cipher helper its two links to the player: a device-id source and a sender
 * of counter spends. The sender finds its address in the request table and posts through
 * ServerPort, so a server plugged in there sees the spend too.
 */
#include "player/net/server_client.h"

#include <string>

#include "config/config_helper.h"
#include "framework/encrypt_tool.h"
#include "framework/my_log.h"
#include "player/net/get_device_info.h"
#include "player/net/server_port.h"

namespace Game {

void InstallServerClient() {
    Framework::EncryptTool::SetDeviceIdSource([] { return GetDeviceInfo::UUID(); });
    Framework::EncryptTool::SetTimeRecordRequestSender(SendTimeRecordRequest);
}

void SendTimeRecordRequest(int timeRecord, ReplyCallback callBack) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetHttpRequestCfgByrequestType(TolvaneConfig::RequestType::TimeRecord) : nullptr;
    // The callback runs before this call returns.
    if (!row) {
        Framework::MyLog::LogError("No TimeRecord row in the request table");
        if (callBack) callBack(std::nullopt);
        return;
    }
    ServerPort::Post(row->address, engine::net::FormFields{{"index", std::to_string(timeRecord)}}, std::move(callBack));
}

}  // namespace Game
