#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ct::tool {

// Base64 as Moodle embeds files: blanks and line breaks anywhere are ignored; nothing when the
// text holds any other character that is not part of the alphabet or its padding is wrong.
std::optional<std::string> decode_base64(std::string_view text);
std::string encode_base64(std::string_view bytes);

}  // namespace ct::tool
