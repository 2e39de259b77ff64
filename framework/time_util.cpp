/*
 * Formats a count of seconds as clock or countdown text. Integer arithmetic serves the clock
 * forms, and SplitInFloat serves the forms whose hours do not wrap.
 */
#include "framework/time_util.h"

#include <cmath>
#include <cstdio>

namespace Framework {
namespace {

int NotNegative(int time) { return time < 0 ? 0 : time; }

// The across-day split is worked out in single precision, as the countdowns always were.
struct FloatSplit {
    float h, m, s;
};
FloatSplit SplitInFloat(int time) {
    float t = static_cast<float>(NotNegative(time));
    // For 3725, h is 1, m is floor(62.08 - 60) = 2, and s is 3725 - 120 - 3600 = 5.
    float h = std::floor(t / 3600.0f);
    float m = std::floor(t / 60.0f - 60.0f * h);
    float s = std::floor(t - 60.0f * m - 3600.0f * h);
    return {h, m, s};
}

}  // namespace

std::string TimeUtil::ConvertToMS(int time) {
    int t = NotNegative(time);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t / 60 % 60, t % 60);
    return buf;
}

std::string TimeUtil::ConvertToHMS(int time) {
    int t = NotNegative(time);
    char buf[16];
    // 90061 seconds is 25 hours, 1 minute and 1 second, which wraps to 01:01:01.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600 % 24, t / 60 % 60, t % 60);
    return buf;
}

std::string TimeUtil::ConvertToHMSAcrossDay(int time) {
    auto [h, m, s] = SplitInFloat(time);
    char buf[48];
    // The parts are already whole, so %.0f has nothing to round up.
    std::snprintf(buf, sizeof buf, "%02.0f:%02.0f:%02.0f", h, m, s);
    return buf;
}

std::string TimeUtil::ConvertToH(int time) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%.0f", SplitInFloat(time).h);
    return buf;
}

}  // namespace Framework
