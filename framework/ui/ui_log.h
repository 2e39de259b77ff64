#pragma once
// The window manager's log lines, through the game's log facade: errors are written (with their
// time of day); information and warning lines are the game's own plain calls, which write nothing.
#include <string_view>

#include "framework/my_log.h"

namespace Framework::UILog {

inline void Error(std::string_view message) { MyLog::LogError(message); }
inline void Warning(std::string_view message) { MyLog::LogWarning(message); }
inline void Info(std::string_view message) { MyLog::Log(message); }

}  // namespace Framework::UILog
