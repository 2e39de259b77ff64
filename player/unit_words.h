#pragma once
#include <string>

namespace Game {
// The localised word of a unit name ("W" -> "万"); empty (and logged) when the text has no entry.
std::string LocalizedUnitWord(const std::string& unitName);
}  // namespace Game
