#pragma once
// The big-number amount of gold, GDP, output and prices: a single-precision mantissa times
// 10000 to the power of a unit (N, W, Y, Z, then AA..ZZ). Every result is normalised so that the
// mantissa stays below 5000 where a unit above allows it; amounts order unit first.
#include <cstdint>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/json/json_members.h"

namespace Game {

enum class TokenUnit : int {
    N,
    W,
    Y,
    Z,
    AA,
    BB,
    CC,
    DD,
    EE,
    FF,
    GG,
    HH,
    II,
    JJ,
    KK,
    LL,
    MM,
    NN,
    OO,
    PP,
    QQ,
    RR,
    SS,
    TT,
    UU,
    VV,
    WW,
    XX,
    YY,
    ZZ,
};

class TokenNum {
public:
    int tokenUnit = 0;
    float tokenValue = 0.0f;

    TokenNum() = default;
    TokenNum(float tempValue, int tempUnit);
    explicit TokenNum(int value);
    // An amount text such as "10Z", "1.5W" or "12345". A malformed text logs an error and gives 0.
    explicit TokenNum(std::string_view value);

    // Overwrites this amount with the parse of `value` (trimmed). False (and 0) for a malformed text.
    bool ReassignValue(std::string_view value);
    // Strict parse for callers that must know: false for a malformed text, `out` untouched then.
    static bool TryParse(std::string_view value, TokenNum& out);

    // The display text: the integer part at unit N, otherwise two truncated decimals and the unit word.
    std::string TokenCountText() const;

    bool IsNegative() const { return tokenValue < 0.0f; }
    bool IsZero() const { return tokenValue == 0.0f; }

    friend TokenNum operator+(const TokenNum& a, const TokenNum& b) { return Add(a, b); }
    friend TokenNum operator+(const TokenNum& a, int b) { return Add(a, TokenNum(b)); }
    friend TokenNum operator+(const TokenNum& a, std::string_view b) { return Add(a, TokenNum(b)); }
    friend TokenNum operator-(const TokenNum& a, const TokenNum& b) { return Reduce(a, b); }
    friend TokenNum operator-(const TokenNum& a, int b) { return Reduce(a, TokenNum(b)); }
    friend TokenNum operator-(const TokenNum& a, std::string_view b) { return Reduce(a, TokenNum(b)); }

    friend TokenNum operator*(const TokenNum& a, double factor);
    friend TokenNum operator*(const TokenNum& a, float factor);
    friend TokenNum operator*(const TokenNum& a, int factor) { return a * static_cast<float>(factor); }
    friend TokenNum operator*(const TokenNum& a, const TokenNum& b);
    friend TokenNum operator/(const TokenNum& a, float divisor);
    friend TokenNum operator/(const TokenNum& a, int divisor) { return a / static_cast<float>(divisor); }
    friend TokenNum operator/(const TokenNum& a, const TokenNum& b);

    // -1, 0 or 1 in the amount order: negatives below everything else, then unit first.
    static int Compare(const TokenNum& a, const TokenNum& b);
    friend bool operator>(const TokenNum& a, const TokenNum& b) { return Compare(a, b) > 0; }
    friend bool operator<(const TokenNum& a, const TokenNum& b) { return Compare(a, b) < 0; }
    friend bool operator>=(const TokenNum& a, const TokenNum& b) { return Compare(a, b) >= 0; }
    friend bool operator<=(const TokenNum& a, const TokenNum& b) { return Compare(a, b) <= 0; }
    friend bool operator>(const TokenNum& a, int b) { return a > TokenNum(b); }
    friend bool operator<(const TokenNum& a, int b) { return a < TokenNum(b); }
    friend bool operator>=(const TokenNum& a, int b) { return a >= TokenNum(b); }
    friend bool operator<=(const TokenNum& a, int b) { return a <= TokenNum(b); }
    friend bool operator>(const TokenNum& a, std::string_view b) { return a > TokenNum(b); }
    friend bool operator<(const TokenNum& a, std::string_view b) { return a < TokenNum(b); }
    friend bool operator>=(const TokenNum& a, std::string_view b) { return a >= TokenNum(b); }
    friend bool operator<=(const TokenNum& a, std::string_view b) { return a <= TokenNum(b); }
    // Same unit and mantissa.
    friend bool operator==(const TokenNum& a, const TokenNum& b) = default;

    static TokenNum Add(const TokenNum& a, const TokenNum& b);
    static TokenNum Reduce(const TokenNum& a, const TokenNum& b);

    // How many items of price `b` the amount buys, saturated to the int range.
    static int CalculateAvailableNum(const TokenNum& a, int b);
    static int CalculateAvailableNum(const TokenNum& a, const TokenNum& b);
    // a / b for progress bars: 1 when a's unit is larger; not clamped when units are equal.
    static float CalcuatePercentage(const TokenNum& a, const TokenNum& b);

    // The amount as a double (for analytics and reports), +-inf past the double range.
    double ToDouble() const;
    // The amount as a 64-bit integer, saturated at the type's bounds (GDP reports never overflow).
    std::int64_t ToInt64Saturated() const;

    // Saved documents hold exactly these two members, read back as stored.
    JSON_MEMBERS(TokenNum, tokenUnit, tokenValue)
};

// Saved as exactly {"tokenUnit": int, "tokenValue": number}, read back without normalisation.
void to_json(nlohmann::json& j, const TokenNum& t);
void from_json(const nlohmann::json& j, TokenNum& t);

// How a failed test check shows an amount: exactly what is stored, e.g. "1.5 W (unit 1)".
void PrintTo(const TokenNum& amount, std::ostream* os);

}  // namespace Game
