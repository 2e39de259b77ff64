/*
 * Turns a millisecond moment into text in the server's time zone. ServerDay is FormatServerTime
 * with a date format, so both agree on where midnight falls.
 */
#include "server/server_time.h"

#include <chrono>
#include <ctime>

namespace GameServer {

std::int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string FormatServerTime(const ServerSettings& settings, std::int64_t ms, const char* format) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    if (settings.utcOffsetMinutes) {
        // gmtime_r applies no zone, so the shift is added first: an offset of 480 minutes adds
        // 28800 seconds, and 17:00 UTC reads as 01:00 of the next day.
        seconds += static_cast<std::time_t>(*settings.utcOffsetMinutes) * 60;
        gmtime_r(&seconds, &tm);
    } else {
        localtime_r(&seconds, &tm);
    }
    char text[32];
    std::strftime(text, sizeof text, format, &tm);
    return text;
}

std::string ServerDay(const ServerSettings& settings, std::int64_t ms) {
    return FormatServerTime(settings, ms, "%Y-%m-%d");
}

}  // namespace GameServer
