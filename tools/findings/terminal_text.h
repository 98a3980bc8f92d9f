#pragma once

#include <string>
#include <string_view>

namespace ct::tool {

// `text` as a message line may carry it to a terminal: every control character below U+0020 and
// DEL written visibly (\t, \r, \n, \e and the rest as \xHH), the C1 controls U+0080..U+009F and
// the invisible format characters (is_invisible_format) as \uHHHH and each byte of broken UTF-8
// as \xHH, so that no field of a hostile file can clear, retitle, reverse or otherwise drive the
// teacher's terminal, nor hide in a message. The message's own line end is added by its
// printer after this; every other character passes unchanged.
std::string terminal_text(std::string_view text);

// Characters that take no room and show nothing, yet change what is around them: zero-width
// spaces and joiners (U+200B..U+200D, U+2060..U+2064, U+FEFF), the marks and embeddings of
// writing direction (U+200E, U+200F, U+061C, U+202A..U+202E, U+2066..U+2069), variation selectors
// (U+FE00..U+FE0F, VS16 among them) and the combining grapheme joiner.
bool is_invisible_format(char32_t c);

// The first control character that no field may hold, below U+0020 other than the tab or DEL,
// named for a message ("ESC", "BEL", "NUL", "DEL", or "U+0001" and the like), and its byte offset;
// `at` is npos when there is none. A tab is a blank to the trainer and to Moodle XML alike.
struct ControlCharacter {
    std::size_t at = std::string_view::npos;
    std::string name;
};
ControlCharacter first_control(std::string_view text);

}  // namespace ct::tool
