/*
 * Rounds, cuts off and prints numbers. The double overload rounds by the current power of ten, the
 * float one only floors, and both percentage texts share one helper.
 */
#include "framework/float_tools.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace Framework {
namespace {

// Takes 0 or 1 decimals: the scale is 10 for anything but 0.
std::string Percent(float value, int decimals) {
    double scale = decimals == 0 ? 1.0 : 10.0;
    double rounded = std::round(static_cast<double>(value) * 100.0 * scale) / scale;
    if (rounded == 0.0) rounded = 0.0;  // no "-0%"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f%%", decimals, rounded);
    return buf;
}

}  // namespace

double FloatTools::ConverToDouble(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    // A double carries about 15 reliable decimal digits.
    if (decimals > 15) decimals = 15;
    double power = std::pow(10.0, decimals);
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed it.
    int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double result = std::nearbyint(value * power) / power;
    std::fesetround(mode);
    return result;
}

double FloatTools::ConverToDouble(float value, int decimals) {
    if (decimals == 0) return std::floor(static_cast<double>(value));
    // Floor goes down for negatives too: -2.991 gives -300 here and returns -3.0.
    float hundredths = std::floor(value * 100.0f);  // the product in single precision
    return static_cast<double>(hundredths) / 100.0;
}

std::string FloatTools::StandardizedPercentValue(float riskValue) { return Percent(riskValue, 0); }

std::string FloatTools::StandardizedPercentValueOneDecimalPlace(float value) { return Percent(value, 1); }

}  // namespace Framework
