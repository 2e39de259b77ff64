/*
 * Does the arithmetic, ordering, parsing and saving of amounts held as a float mantissa and a
 * power of 10000. Operators bring both operands to one unit, compute on the mantissas and pass the
 * raw result through Normalised. Comparison relies on that step, since it looks at units before
 * mantissas. Loading from JSON skips it and keeps the stored pair as it is. Conversions to plain
 * integers go through double and saturate instead of overflowing.
 */
#include "player/token_num.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "framework/const_define.h"
#include "player/convert_token_tools.h"

namespace Game {

using Framework::ConstDefine;
namespace {

// 10000^d in single precision for the unit distances that + and - still combine.
constexpr float kStepPowers[ConstDefine::LimitDigits + 1] = {1.0f, 1e4f, 1e8f, 1e12f, 1e16f};

// Writes the fields directly from StandardizedValue, the same step that the value and unit
// constructor uses, so both ways of building an amount give the same form.
TokenNum Normalised(int unit, float value) {
    TokenNum t;
    ConvertTokenTools::StandardizedValue(unit, value, t.tokenUnit, t.tokenValue);
    return t;
}

// Text made only of blanks gives an empty view; otherwise the view points into the caller's text
// and lives no longer than it.
std::string_view Trim(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Casting a NaN or an out-of-range double to int is undefined, so these cases are settled first.
// NaN needs its own test because it fails both range comparisons.
int SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

TokenNum::TokenNum(float tempValue, int tempUnit) {
    ConvertTokenTools::StandardizedValue(tempUnit, tempValue, tokenUnit, tokenValue);
}

// The float holds whole numbers exactly only up to 16777216; 16777217 already becomes 16777216.
TokenNum::TokenNum(int value) : TokenNum(static_cast<float>(value), 0) {}

// The success flag is dropped here, so bad text shows up only as the logged error and a zero
// amount. Use TryParse where the caller must tell the two apart.
TokenNum::TokenNum(std::string_view value) { ReassignValue(value); }

bool TokenNum::TryParse(std::string_view value, TokenNum& out) {
    int unit = 0;
    float mantissa = 0.0f;
    if (!ConvertTokenTools::UnitProcessing(Trim(value), unit, mantissa)) return false;
    // Assigned only after the parse has succeeded, which is what lets ReassignValue pass its own
    // object as the target.
    out = Normalised(unit, mantissa);
    return true;
}

bool TokenNum::ReassignValue(std::string_view value) {
    if (TryParse(value, *this)) return true;
    engine::Log::Error("amount text is not a number: \"" + std::string(value) + "\"");
    *this = TokenNum();
    return false;
}

std::string TokenNum::TokenCountText() const {
    if (tokenUnit == 0) return ConvertTokenTools::FormatGeneral(std::floor(static_cast<double>(tokenValue)));
    return ConvertTokenTools::ResetString(tokenValue, tokenUnit);
}

// The result takes the larger unit, and the smaller operand is scaled down to it: 2 at unit 1 plus
// 3000 at unit 0 is 2 + 3000 / 10000 = 2.3 at unit 1. Past LimitDigits units apart the smaller
// operand is dropped, which also keeps d inside kStepPowers.
TokenNum TokenNum::Add(const TokenNum& a, const TokenNum& b) {
    if (a.tokenUnit == b.tokenUnit) return Normalised(a.tokenUnit, a.tokenValue + b.tokenValue);
    if (a.tokenUnit > b.tokenUnit) {
        int d = a.tokenUnit - b.tokenUnit;
        float v = d <= ConstDefine::LimitDigits ? a.tokenValue + b.tokenValue / kStepPowers[d] : a.tokenValue;
        return Normalised(a.tokenUnit, v);
    }
    int d = b.tokenUnit - a.tokenUnit;
    float v = d <= ConstDefine::LimitDigits ? a.tokenValue / kStepPowers[d] + b.tokenValue : b.tokenValue;
    return Normalised(b.tokenUnit, v);
}

// Mirrors Add, but the order of the operands matters. 5000 at unit 0 minus 2 at unit 1 is 0.5 - 2
// = -1.5 at unit 1, and when a is too small to count the result is b negated.
TokenNum TokenNum::Reduce(const TokenNum& a, const TokenNum& b) {
    if (a.tokenUnit == b.tokenUnit) return Normalised(a.tokenUnit, a.tokenValue - b.tokenValue);
    if (a.tokenUnit > b.tokenUnit) {
        int d = a.tokenUnit - b.tokenUnit;
        float v = d <= ConstDefine::LimitDigits ? a.tokenValue - b.tokenValue / kStepPowers[d] : a.tokenValue;
        return Normalised(a.tokenUnit, v);
    }
    int d = b.tokenUnit - a.tokenUnit;
    float v = d <= ConstDefine::LimitDigits ? a.tokenValue / kStepPowers[d] - b.tokenValue : -b.tokenValue;
    return Normalised(b.tokenUnit, v);
}

TokenNum operator*(const TokenNum& a, double factor) {
    // Multiplied in double and narrowed once, so the factor is not rounded to float beforehand.
    return Normalised(a.tokenUnit, static_cast<float>(static_cast<double>(a.tokenValue) * factor));
}

TokenNum operator*(const TokenNum& a, float factor) { return Normalised(a.tokenUnit, a.tokenValue * factor); }

TokenNum operator*(const TokenNum& a, const TokenNum& b) {
    // Exponents add up: 3 at unit 1 times 2 at unit 1 is 6 at unit 2.
    return Normalised(a.tokenUnit + b.tokenUnit, a.tokenValue * b.tokenValue);
}

TokenNum operator/(const TokenNum& a, float divisor) { return Normalised(a.tokenUnit, a.tokenValue / divisor); }

TokenNum operator/(const TokenNum& a, const TokenNum& b) {
    int unit = a.tokenUnit - b.tokenUnit;
    float value = a.tokenValue / b.tokenValue;
    // Units do not go below 0, so a negative difference moves into the mantissa. 2 at unit 1 over
    // 4 at unit 2 gives 0.5 at unit -1, which becomes 0.00005 at unit 0.
    if (unit < 0) {
        value *= static_cast<float>(std::pow(10000.0, unit));
        unit = 0;
    }
    return Normalised(unit, value);
}

int TokenNum::Compare(const TokenNum& a, const TokenNum& b) {
    bool negA = a.IsNegative();
    bool negB = b.IsNegative();
    if (negA != negB) return negA ? -1 : 1;
    // Right only for normalised amounts: a raw 6000 at unit 0 would rank below 0.5 at unit 1,
    // which is worth 5000.
    if (a.tokenUnit != b.tokenUnit) {
        bool aLarger = a.tokenUnit > b.tokenUnit;
        // Among negatives the larger unit is the more negative amount.
        if (negA) aLarger = !aLarger;
        return aLarger ? 1 : -1;
    }
    if (a.tokenValue == b.tokenValue) return 0;
    return a.tokenValue > b.tokenValue ? 1 : -1;
}

// 1.5 at unit 1 with a price of 4 gives 0.375 * 10000 = 3750. Truncation rounds a negative amount
// towards zero, where the overload below rounds down.
int TokenNum::CalculateAvailableNum(const TokenNum& a, int b) {
    double v = std::pow(10000.0, a.tokenUnit) * static_cast<double>(a.tokenValue / static_cast<float>(b));
    return SaturateToInt(std::trunc(v));
}

int TokenNum::CalculateAvailableNum(const TokenNum& a, const TokenNum& b) {
    // The unit gap is applied after the mantissas are divided: 3 at unit 1 over 2 at unit 0 is 1.5
    // * 10000 = 15000. A zero price gives INT_MAX for a positive amount and 0 for a zero amount.
    double v = std::pow(10000.0, a.tokenUnit - b.tokenUnit) * static_cast<double>(a.tokenValue / b.tokenValue);
    return SaturateToInt(std::floor(v));
}

float TokenNum::CalcuatePercentage(const TokenNum& a, const TokenNum& b) {
    if (a.tokenUnit > b.tokenUnit) return 1.0f;
    // The exponent is 0 or negative here: 1000 at unit 0 over 2 at unit 1 is 500 / 10000 = 0.05.
    return (a.tokenValue / b.tokenValue) * static_cast<float>(std::pow(10000.0, a.tokenUnit - b.tokenUnit));
}

double TokenNum::ToDouble() const { return static_cast<double>(tokenValue) * std::pow(10000.0, tokenUnit); }

std::int64_t TokenNum::ToInt64Saturated() const {
    double v = ToDouble();
    if (std::isnan(v)) return 0;
    constexpr double kMax = 9223372036854775807.0;  // rounds to 2^63
    // The test includes equality because 2^63 itself does not fit the type.
    if (v >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (v <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

void to_json(nlohmann::json& j, const TokenNum& t) {
    // Written as the shortest text that reads back as the same float (1.2345, not 1.2345000505...).
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, t.tokenValue);
    // to_chars writes no terminating zero, so the text is copied into a string before strtod reads
    // it.
    double value = std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
    j = nlohmann::json{{"tokenUnit", t.tokenUnit}, {"tokenValue", value}};
}

void from_json(const nlohmann::json& j, TokenNum& t) {
    if (j.contains("tokenUnit")) {
        // A unit that is present but not a whole int is an error, while an absent member reads as
        // 0.
        auto unit = engine::json::IntegerIn<int>(j.at("tokenUnit"));
        if (!unit) throw engine::json::Error("tokenUnit is not a whole number in range");
        t.tokenUnit = *unit;
    } else {
        t.tokenUnit = 0;
    }
    t.tokenValue = j.contains("tokenValue") ? j.at("tokenValue").get<float>() : 0.0f;
}

void PrintTo(const TokenNum& amount, std::ostream* os) {
    // Nine digits tell apart two mantissas that an equality check found different.
    constexpr int kNamed = 4;  // N, W, Y, Z; then the doubled letters AA..ZZ
    static constexpr const char* kFirst[kNamed] = {"N", "W", "Y", "Z"};
    const int unit = amount.tokenUnit;
    // Unit 4 gives AA and unit 29 gives ZZ; anything outside 0 to 29 prints as a question mark,
    // with the number still shown.
    std::string name = unit >= 0 && unit < kNamed             ? kFirst[unit]
                       : unit >= kNamed && unit < kNamed + 26 ? std::string(2, static_cast<char>('A' + unit - kNamed))
                                                              : "?";
    const auto precision = os->precision(9);
    *os << amount.tokenValue << ' ' << name << " (unit " << unit << ')';
    // The stream belongs to the caller, so its precision is put back.
    os->precision(precision);
}

}  // namespace Game
