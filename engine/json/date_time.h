#pragma once
// Text forms of local (zone-less) date-times in saved documents:
//  - Iso:    "yyyy-MM-ddTHH:mm:ss", with a fraction of up to 7 digits when there is one;
//  - Spaced: "yyyy-MM-dd HH:mm:ss", whole seconds only.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

using LocalMillis = std::chrono::local_time<std::chrono::milliseconds>;

enum class DateTimeStyle { Iso, Spaced };

std::string FormatDateTime(LocalMillis time, DateTimeStyle style);
// Nothing when the text is not a valid date-time of that style.
std::optional<LocalMillis> ParseDateTime(std::string_view text, DateTimeStyle style);

template <class Duration>
std::string FormatDateTime(std::chrono::local_time<Duration> time, DateTimeStyle style) {
    return FormatDateTime(std::chrono::floor<std::chrono::milliseconds>(time), style);
}

}  // namespace engine::json
