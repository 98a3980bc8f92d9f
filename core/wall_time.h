#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ct {

// A moment as the desktop's clock gives it: seconds since 1970-01-01 UTC and the local offset
// from UTC at that moment, so that a teacher reads the time the student saw.
struct WallTime {
    std::int64_t unix_seconds = 0;
    int utc_offset_minutes = 0;

    bool operator==(const WallTime&) const = default;
};

// ISO 8601 with the offset: "2026-12-25T04:23:45+03:00".
std::string iso_text(WallTime time);
// Room for any text iso_text gives, whatever the moment and the offset.
inline constexpr std::size_t kIsoTextSize = 40;
// The same text into `text`, with nothing allocated, for writers that set down many moments;
// returns its length.
std::size_t iso_chars(WallTime time, char (&text)[kIsoTextSize]);
// The same form back; nothing for any other text, a date that does not exist included.
std::optional<WallTime> parse_iso(std::string_view text);

}  // namespace ct
