#pragma once
// Number cut-offs and percentage texts.
#include <string>

namespace Framework {

struct FloatTools {
    // Rounded to `decimals` places, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static double ConverToDouble(double value, int decimals);
    // Cut off, not rounded: 0 decimals gives the floor; otherwise two decimals (2.999 -> 2.99).
    static double ConverToDouble(float value, int decimals);
    // "26%" for 0.256: a whole percentage, halves away from zero.
    static std::string StandardizedPercentValue(float riskValue);
    // "25.6%" for 0.256: one decimal.
    static std::string StandardizedPercentValueOneDecimalPlace(float value);
};

}  // namespace Framework
