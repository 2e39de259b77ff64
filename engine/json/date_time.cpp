/*
 * Converts between local times and text with fixed field positions: formatting overwrites digits
 * in a zero-filled template, and parsing reads each field at the same offsets before checking that
 * the date and time exist. The style picks the separator and whether a fraction may follow.
 */
#include "engine/json/date_time.h"

#include <cstdio>

namespace engine::json {
namespace {
using namespace std::chrono;

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string FormatDateTime(LocalMillis time, DateTimeStyle style) {
    // Rounding down rather than towards zero keeps the time of day non-negative before 1970: -1 ms
    // becomes 1969-12-31 plus 23:59:59.999.
    auto day = floor<days>(time);
    year_month_day ymd{day};
    hh_mm_ss hms{time - day};
    char buf[24] = "0000-00-00T00:00:00.000";
    auto put = [&](int at, int width, long long value) {
        // Fills from the rightmost digit, so short values get leading zeros: 7 at width 2 gives
        // 07.
        for (int k = at + width - 1; k >= at; --k, value /= 10) buf[k] = static_cast<char>('0' + value % 10);
    };
    int year = static_cast<int>(ymd.year());
    put(0, 4, year < 0 ? 0 : year);
    put(5, 2, static_cast<unsigned>(ymd.month()));
    put(8, 2, static_cast<unsigned>(ymd.day()));
    put(11, 2, hms.hours().count());
    put(14, 2, hms.minutes().count());
    put(17, 2, hms.seconds().count());
    auto ms = hms.subseconds().count();
    if (style == DateTimeStyle::Spaced || ms == 0) {
        buf[10] = style == DateTimeStyle::Spaced ? ' ' : 'T';
        return std::string(buf, 19);
    }
    put(20, 3, ms);
    // ms is not zero here, so trimming stops before the point: 120 ms leaves .12.
    std::size_t length = 23;
    while (buf[length - 1] == '0') --length;
    return std::string(buf, length);
}

std::optional<LocalMillis> ParseDateTime(std::string_view text, DateTimeStyle style) {
    int y, mo, d, h, mi, s;
    const char separator = style == DateTimeStyle::Spaced ? ' ' : 'T';
    if (text.size() < 19 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != separator || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    int millis = 0;
    if (text.size() > 19) {
        // Only the Iso form carries a fraction: '.', then 1 to 7 digits.
        if (style != DateTimeStyle::Iso || text[19] != '.' || text.size() == 20 || text.size() > 27)
            return std::nullopt;
        // Each digit weighs a tenth of the one before: .25 gives 200 + 50. From the fourth digit
        // the scale is 0, so .1239 gives 123 ms, though later characters must still be digits.
        int scale = 100;
        for (std::size_t i = 20; i < text.size(); ++i) {
            char c = text[i];
            if (c < '0' || c > '9') return std::nullopt;
            millis += (c - '0') * scale;
            scale /= 10;
        }
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Digits alone would admit 2023-02-30 or 24:00:00; ok() checks the day against its month and
    // leap years.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{millis};
}

}  // namespace engine::json
