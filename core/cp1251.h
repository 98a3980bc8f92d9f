#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ct {

// Windows-1251 bytes to UTF-8. The one undefined byte, 0x98, becomes U+FFFD.
std::string decode_cp1251(std::string_view bytes);

// UTF-8 to Windows-1251; nothing when a character has no Windows-1251 byte or the UTF-8 is broken.
std::optional<std::string> encode_cp1251(std::string_view utf8);

// Whether `text` is well-formed UTF-8: no broken or overlong sequence, no surrogate.
bool is_utf8(std::string_view text);

// Number of characters (code points) in UTF-8 text.
std::size_t utf8_length(std::string_view utf8);

// The character of UTF-8 text that starts at byte `i`, moving `i` past it; nothing for a broken
// or overlong sequence.
std::optional<char32_t> next_code_point(std::string_view utf8, std::size_t& i);

// Whether Windows-1251 has a byte for the character.
bool has_cp1251_byte(char32_t c);

}  // namespace ct
