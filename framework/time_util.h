#pragma once
// Countdown texts. `time` is a number of seconds; a negative one counts as 0.
#include <string>

namespace Framework {

struct TimeUtil {
    // "mm:ss" of the clock time `time` seconds after midnight (whole hours dropped).
    static std::string ConvertToMS(int time);
    // "HH:mm:ss" of that clock time (hours wrap at 24).
    static std::string ConvertToHMS(int time);
    // Hours, minutes and seconds of at least two digits each; hours do not wrap ("100:00:00").
    static std::string ConvertToHMSAcrossDay(int time);
    // Whole hours as plain decimal text.
    static std::string ConvertToH(int time);
};

}  // namespace Framework
