/*
 * Turns amount texts such as "12.5W", or plain integer counts, into a short display string. An
 * amount travels as a float mantissa plus a unit index into one shared name table. Both
 * conversions take the same path: parse or cast, normalise the pair, then cut the decimals and
 * append the localised unit word. The name table is the sole state kept between calls.
 */
#include "player/convert_token_tools.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/const_define.h"
#include "framework/localization.h"

namespace Game {

using Framework::ConstDefine;
namespace {

// Unit names longest-suffix first is the same as highest unit first: ZZ..AA, then Z, Y, W, N.
const std::array<std::string, ConstDefine::TokenUnitEnumNum>& Names() {
    static const std::array<std::string, ConstDefine::TokenUnitEnumNum> names = [] {
        std::array<std::string, ConstDefine::TokenUnitEnumNum> n{"N", "W", "Y", "Z"};
        // Index 4 gives "AA" and index 29 gives "ZZ". The array position is the unit number
        // itself, so the order must not change.
        for (int i = 4; i < ConstDefine::TokenUnitEnumNum; ++i) n[i] = std::string(2, static_cast<char>('A' + i - 4));
        return n;
    }();
    return names;
}

bool ParseNumber(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars refuses a leading plus, so it has to be skipped here.
    if (*first == '+') ++first;  // accepted like a sign, as number parsers of the content tools do
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Keep the sign of the overflow rather than failing: the type has no range check.
        value = (*first == '-') ? -HUGE_VALF : HUGE_VALF;
    } else if (ec != std::errc()) {
        return false;
    }
    // A leftover such as the "x" in "12x" makes the text malformed; out is untouched on failure.
    if (ptr != last) return false;
    out = value;
    return true;
}

std::string_view TrimChars(std::string_view text, std::string_view chars) {
    auto begin = text.find_first_not_of(chars);
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(chars);
    return text.substr(begin, end - begin + 1);
}

}  // namespace

bool ConvertTokenTools::UnitProcessing(std::string_view value, int& tempUnit, float& tempValue) {
    tempUnit = 0;
    tempValue = 0.0f;
    if (value.empty()) return false;
    char last = value.back();
    if (last >= '0' && last <= '9') return ParseNumber(value, tempValue);
    const auto& names = Names();
    // "5ZZ" also ends with "Z", so testing from the highest unit down keeps it from being read as
    // unit 3.
    for (int unit = ConstDefine::TokenUnitEnumNum - 1; unit >= 0; --unit) {
        if (!value.ends_with(names[unit])) continue;
        tempUnit = unit;
        if (!ParseNumber(TrimChars(value, names[unit]), tempValue)) {
            tempUnit = 0;
            return false;
        }
        return true;
    }
    return false;
}

void ConvertTokenTools::StandardizedValue(int tempUnit, float tempValue, int& tokenUnit, float& tokenValue) {
    int unit = tempUnit;
    float value = tempValue;
    if (value == 0.0f) {
        // A zero keeps no unit: otherwise "0 W" would order above every smaller-unit amount.
        tokenUnit = 0;
        tokenValue = 0.0f;
        return;
    }
    // The bound lets the unit reach one past the last name, and it also ends the loop for
    // infinity, which division never shrinks.
    while (value > ConstDefine::HalfCarryMark && unit <= ConstDefine::TokenUnitEnumNum - 1) {
        value /= static_cast<float>(ConstDefine::CarryMark);
        ++unit;
    }
    // Takes back a carry that fell below 1. With a carry mark of 10000, 6000 becomes 0.6 one unit
    // up and returns to 6000, while 12000 stays 1.2.
    while (value > 0.0f && value < 1.0f && unit > 0) {
        value *= static_cast<float>(ConstDefine::CarryMark);
        --unit;
    }
    tokenUnit = unit;
    tokenValue = value;
}

std::string ConvertTokenTools::FormatGeneral(double value) {
    if (value == 0.0) return "0";  // also turns -0 into 0
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string ConvertTokenTools::ResetString(float tempValue, int tempUnit) {
    // A mantissa of 12.3456 becomes 1234 and then "12.34". The division is done in double because
    // 1.23 held as a float would print as 1.23000001907349.
    float hundredths = std::floor(tempValue * 100.0f);
    std::string text = FormatGeneral(static_cast<double>(hundredths) / 100.0);
    text += UnitWord(tempUnit);
    return text;
}

std::string ConvertTokenTools::ConverToString(std::string_view value) {
    auto begin = value.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    auto end = value.find_last_not_of(" \t\r\n");
    int unit = 0;
    float mantissa = 0.0f;
    if (!UnitProcessing(value.substr(begin, end - begin + 1), unit, mantissa)) return {};
    // The inputs are passed by value, so the same two variables can receive the results.
    StandardizedValue(unit, mantissa, unit, mantissa);
    return ResetString(mantissa, unit);
}

std::string ConvertTokenTools::ConverToString(int value) {
    int unit = 0;
    float mantissa = 0.0f;
    StandardizedValue(0, static_cast<float>(value), unit, mantissa);
    return ResetString(mantissa, unit);
}

std::string ConvertTokenTools::UnitName(int unit) {
    if (unit >= 0 && unit < ConstDefine::TokenUnitEnumNum) return Names()[unit];
    return std::to_string(unit);
}

std::string ConvertTokenTools::UnitWord(int unit) { return Framework::Localization::Get(UnitName(unit)); }

}  // namespace Game
