#pragma once
// Small text helpers of the village: "{0}"-style placeholders and localised notices.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Game {

// Replaces "{0}", "{1}", ... by the arguments in order; other braces stay as they are.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace Game
