// The game-entry object's offline-interval request: it needs the game-server client and the game
// clock, so it is built with them rather than with the rest of the entry object.
#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "config/config_helper.h"
#include "engine/core/task.h"
#include "engine/json/json.h"
#include "framework/game_enter_controller.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/offline_revenue.h"
#include "player/time_system.h"

namespace Framework {

void GameEnterController::LoadIntervalTime() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetHttpRequestCfgByrequestType(TolvaneConfig::RequestType::Offline) : nullptr;
    if (!row || row->address.empty()) return;
    engine::Jobs::Start(Game::HttpSystem::Instance().AsyncGet(row->address, [](const std::optional<std::string>& text) {
        if (!text) return;
        auto reply = Game::ReadReply<Game::OffLine>(*text);
        if (!reply || reply->code != 1) return;
        MyLog::Log("从服务器获取离线的时间为：" + std::to_string(reply->data));
        // Seconds away never count below zero nor beyond what the clock's int holds.
        const int seconds = static_cast<int>(std::clamp<std::int64_t>(reply->data, 0, INT_MAX));
        if (auto* clock = SystemControl::Get<Game::TimeSystem>()) {
            clock->GetPlayerTime().IntervalTime = seconds;
            clock->RefreshIntervalTime();
        }
    }));
}

}  // namespace Framework
