#include "core/wall_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ct {
namespace {

constexpr int kMaxOffsetMinutes = 18 * 60;  // the widest offset ISO 8601 and every zone allow

// The digits of text[at, at + count) as a number; -1 when one of them is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::size_t iso_chars(WallTime time, char (&text)[kIsoTextSize]) {
    using namespace std::chrono;
    const auto local = sys_seconds(seconds(time.unix_seconds)) + minutes(time.utc_offset_minutes);
    const auto day = floor<days>(local);
    const year_month_day date(day);
    const hh_mm_ss clock(local - day);
    const int offset =
        time.utc_offset_minutes < 0 ? -time.utc_offset_minutes : time.utc_offset_minutes;
    const int year = static_cast<int>(date.year());
    // Set down digit by digit: a report writes hundreds of thousands of moments. A year beyond
    // four digits or an offset of a hundred hours, which no clock gives, takes the general form.
    if (year >= 0 && year <= 9999 && offset >= 0 && offset < 100 * 60) {
        char* at = text;
        const auto two = [&at](int n) {
            *at++ = static_cast<char>('0' + n / 10);
            *at++ = static_cast<char>('0' + n % 10);
        };
        two(year / 100);
        two(year % 100);
        *at++ = '-';
        two(static_cast<int>(static_cast<unsigned>(date.month())));
        *at++ = '-';
        two(static_cast<int>(static_cast<unsigned>(date.day())));
        *at++ = 'T';
        two(static_cast<int>(clock.hours().count()));
        *at++ = ':';
        two(static_cast<int>(clock.minutes().count()));
        *at++ = ':';
        two(static_cast<int>(clock.seconds().count()));
        *at++ = time.utc_offset_minutes < 0 ? '-' : '+';
        two(offset / 60);
        *at++ = ':';
        two(offset % 60);
        return static_cast<std::size_t>(at - text);
    }
    const int length = std::snprintf(
        text, kIsoTextSize, "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d", year,
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), time.utc_offset_minutes < 0 ? '-' : '+',
        offset / 60, offset % 60);
    return std::min(static_cast<std::size_t>(std::max(length, 0)), kIsoTextSize - 1);
}

std::string iso_text(WallTime time) {
    char text[kIsoTextSize];
    return std::string(text, iso_chars(time, text));
}

std::optional<WallTime> parse_iso(std::string_view text) {
    // 2026-12-25T04:23:45+03:00
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || (text[19] != '+' && text[19] != '-') ||
        text[22] != ':')
        return std::nullopt;
    const int y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const int h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    const int oh = digits(text, 20, 2), om = digits(text, 23, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 ||
        oh < 0 || om < 0 || om > 59)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)),
                              day(static_cast<unsigned>(d))};
    if (!date.ok()) return std::nullopt;
    const int offset = (text[19] == '-' ? -1 : 1) * (oh * 60 + om);
    if (offset > kMaxOffsetMinutes || offset < -kMaxOffsetMinutes) return std::nullopt;
    const auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    return WallTime{(local - minutes(offset)).time_since_epoch().count(), offset};
}

}  // namespace ct
