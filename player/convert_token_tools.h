#pragma once
// The shared steps behind amounts: parse an amount text, normalise, and format for display.
#include <string>
#include <string_view>

namespace Game {

class ConvertTokenTools {
public:
    // Parses an already trimmed amount text into unit and mantissa (not normalised).
    // False for an empty text or one that is not a decimal number followed by at most one unit name.
    static bool UnitProcessing(std::string_view value, int& tempUnit, float& tempValue);
    // Carry while the mantissa is above 5000 (up to unit 30), borrow while it lies in (0, 1).
    // A zero becomes 0 at unit 0; negative and NaN mantissas are left as they are.
    static void StandardizedValue(int tempUnit, float tempValue, int& tokenUnit, float& tokenValue);
    // The mantissa with two truncated decimals followed by the localised unit word.
    static std::string ResetString(float tempValue, int tempUnit);
    // Trims, parses, normalises and formats an amount text (empty for a malformed text).
    static std::string ConverToString(std::string_view value);
    // Formats an integer count in the same units.
    static std::string ConverToString(int value);

    // The unit's name ("N", "W", ..., "ZZ"); the decimal digits for units outside 0..29.
    static std::string UnitName(int unit);
    // The localised word shown after a number of that unit.
    static std::string UnitWord(int unit);
    // Shortest general form of a number, up to 15 significant digits, "." as decimal point.
    static std::string FormatGeneral(double value);
};

}  // namespace Game
