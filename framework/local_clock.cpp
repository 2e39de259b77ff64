/*
 * Reads local time in milliseconds from a replaceable source, or from the engine clock when none
 * is set, and converts it to and from calendar parts. SystemNow breaks the engine's time down with
 * the C library and rebuilds it through Make; Split goes the other way.
 */
#include "framework/local_clock.h"

#include <ctime>
#include <mutex>

#include "engine/core/clock.h"

namespace Framework {
namespace {
using namespace std::chrono;

std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

LocalClock::Source& CurrentSource() {
    static LocalClock::Source source;
    return source;
}

}  // namespace

LocalTime LocalClock::SystemNow() {
    auto now = engine::Time::Now();  // the engine wall clock, injectable in tests
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(ms.count()));
}

LocalTime LocalClock::Now() {
    Source source;
    {
        std::lock_guard lock(SourceMutex());  // the log writer thread reads the clock too
        source = CurrentSource();
    }
    // The copied source runs outside the lock, so it may itself call Now or SetSource without a
    // deadlock.
    return source ? source() : SystemNow();
}

void LocalClock::SetSource(Source source) {
    std::lock_guard lock(SourceMutex());
    CurrentSource() = std::move(source);
}

LocalClock::Parts LocalClock::Split(LocalTime time) {
    // Rounding down keeps times before 1970 right: -1 ms falls on the previous day at
    // 23:59:59.999.
    auto day = floor<days>(time);
    year_month_day ymd{day};
    hh_mm_ss hms{time - day};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count()),
            static_cast<int>(hms.subseconds().count())};
}

LocalTime LocalClock::Make(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // A day past the month's end rolls over: 30 February 2024 becomes 1 March. The month must be 1
    // to 12.
    local_days date{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    return date + hours{hour} + minutes{minute} + seconds{second} + milliseconds{millisecond};
}

}  // namespace Framework
