#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ct {

// Windows-1251 bytes to UTF-8. The one undefined byte, 0x98, becomes U+FFFD.
std::string decode_cp1251(std::string_view bytes);

// UTF-8 to Windows-1251; nothing when a character has no Windows-1251 byte or the UTF-8 is broken.
std::optional<std::string> encode_cp1251(std::string_view utf8);

// Whether Windows-1251 has a byte for the character.
bool has_cp1251_byte(char32_t c);

}  // namespace ct
