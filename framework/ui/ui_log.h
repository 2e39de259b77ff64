#pragma once
// The window manager's log lines: errors go to the engine log (the game's log file frames them);
// information lines are the game's own plain-level calls, which write nothing.
#include <string_view>

#include "engine/core/log.h"

namespace Framework::UILog {

inline void Error(std::string_view message) { engine::Log::Error(message); }
inline void Warning(std::string_view message) { engine::Log::Warning(message); }
inline void Info(std::string_view) {}

}  // namespace Framework::UILog
