/*
 * Puts the local time of day, such as "09:05:07.042 ", in front of each error and sends it to the
 * engine log.
 */
#include "framework/my_log.h"

#include <cstdio>

#include "engine/core/log.h"
#include "framework/local_clock.h"

namespace Framework {

void MyLog::LogError(std::string_view message) {
    std::string line = GetLogTime();
    line += message;
    engine::Log::Error(line);
}

std::string MyLog::GetLogTime() {
    auto p = LocalClock::Split(LocalClock::Now());
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d ", p.hour, p.minute, p.second, p.millisecond);
    return buf;
}

}  // namespace Framework
