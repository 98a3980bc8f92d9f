#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ct {

// The one rule of what UTF-8 is, for the trainer, the tool, the tests and the fuzzers: a
// character is the shortest sequence for its code point, never a surrogate (U+D800..U+DFFF) and
// never beyond U+10FFFF. An overlong form (C0 AF for "/") or an encoded surrogate (ED A0 80) is
// broken UTF-8, not another spelling of a character.

// The byte order mark some editors put before UTF-8 text.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Whether the byte continues a character rather than starting one.
inline bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The code point that starts at `i`, with `i` moved past it; nothing for a broken sequence, and
// `i` then past the lead byte only.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& i);

// Where the first broken sequence starts; npos when `text` is all UTF-8.
std::size_t first_broken_utf8(std::string_view text);
inline bool is_utf8(std::string_view text) { return first_broken_utf8(text) == text.npos; }

// A place in text by line (lines end at LF) and character, both counted from 1.
struct TextPlace {
    int line = 1;
    int column = 1;
};
// The place of the byte at `offset`, counting the characters before it on its line.
TextPlace place_of_byte(std::string_view text, std::size_t offset);

// Number of characters (code points) in UTF-8 text.
std::size_t utf8_length(std::string_view text);

// Where the character that starts at `i` ends: after its continuation bytes.
std::size_t character_end(std::string_view text, std::size_t i);

// At most the first `characters` characters, with "…" when some were cut off.
std::string first_characters(std::string_view text, std::size_t characters);

// A control character: below U+0020, or DEL. The one test of what no terminal, file name, comment
// or field is handed as it is; a byte of a multi-byte character is none (a char above 0x7F, taken
// as a code point, is never one).
constexpr bool is_control(char32_t c) { return c < 0x20 || c == 0x7F; }
// A control character that a text may not hold: every one but the tab and the line breaks, which
// texts of banks and Moodle XML keep as text.
constexpr bool is_control_in_text(char32_t c) {
    return is_control(c) && c != '\t' && c != '\n' && c != '\r';
}

// Whether `c` is drawn as nothing yet changes how text around it reads or is stored: the C0 and
// C1 controls, the format characters (direction overrides and isolates such as U+202E, joiners
// such as U+200D, the byte order mark U+FEFF, soft hyphen, tags) and the line and paragraph
// separators. A name typed or pasted with them looks like another.
bool is_invisible_control(char32_t c);

// `text` without its invisible controls; a broken sequence is dropped with them.
std::string without_invisible_controls(std::string_view text);

// `c` as UTF-8 bytes appended to `out`.
void append_utf8(std::string& out, char32_t c);

}  // namespace ct
