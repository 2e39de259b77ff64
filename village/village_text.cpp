/*
 * Fills numbered placeholders in one left-to-right pass and copies all other characters through.
 * Inserted text is not scanned again, so braces inside an argument stay literal.
 */
#include "village/village_text.h"

#include <vector>

namespace Game {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t n = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    n = n * 10 + static_cast<std::size_t>(pattern[k] - '0');
                }
                // With two arguments, "{1}" yields the second, while "{2}" and "{a}" fail here and
                // their opening brace is copied as plain text.
                if (digits && n < values.size()) {
                    out += values[n];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Game
