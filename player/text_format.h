#pragma once
// Fills the numbered places of a format text ("{0}", "{1}", ...) with texts, as the localised
// formats and the plot-tip formats are written.
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

inline std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const auto close = format.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (auto k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9')
                        digits = false;
                    else
                        index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

// A percentage as the screen shows it: rounded to one decimal, without a trailing ".0"
// (6.66667 -> "6.7%", 10 -> "10%").
inline std::string PercentText(double percent) {
    const double rounded = std::round(percent * 10) / 10;
    char buf[32];
    if (rounded == std::round(rounded))
        std::snprintf(buf, sizeof buf, "%.0f%%", rounded);
    else
        std::snprintf(buf, sizeof buf, "%.1f%%", rounded);
    return buf;
}

}  // namespace Game
