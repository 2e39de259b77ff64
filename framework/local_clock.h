#pragma once
// The local wall clock as the framework reads it (log times, log file names). Tests and the
// engine's clock replace the source so that every reading is known.
#include <chrono>
#include <functional>

namespace Framework {

using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class LocalClock {
public:
    using Source = std::function<LocalTime()>;

    static LocalTime Now();
    // An empty source restores the engine wall clock read as local time.
    static void SetSource(Source source);
    static LocalTime SystemNow();

    // Calendar parts of a reading.
    struct Parts {
        int year, month, day, hour, minute, second, millisecond;
    };
    static Parts Split(LocalTime time);
    static LocalTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                          int millisecond = 0);
};

}  // namespace Framework
