#pragma once
// The server's clock and calendar: moments in milliseconds since 1970-01-01 00:00 UTC, shown and
// cut into days in the settings' time zone (or the machine's when the settings name none).
#include <cstdint>
#include <functional>
#include <string>

#include "server/server_settings.h"

namespace GameServer {

// Tests inject their own.
using ServerClock = std::function<std::int64_t()>;
std::int64_t SystemNowMs();

// A moment as the server's local time, through strftime's format.
std::string FormatServerTime(const ServerSettings& settings, std::int64_t ms, const char* format);
// The server day ("YYYY-MM-DD") of a moment.
std::string ServerDay(const ServerSettings& settings, std::int64_t ms);

}  // namespace GameServer
