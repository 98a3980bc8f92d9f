#pragma once

#include <string>
#include <string_view>

namespace ct {

// The spaces that pad a fixed-width field at its end, dropped: a caption "А1 " is "А1", a key or
// a picture name padded to its column is the text it holds.
std::string trim_right(std::string_view s);

// Blanks around a text a person typed or a bank holds: spaces, tabs and line ends, which carry
// nothing of the text.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
std::string_view trim_blanks(std::string_view s);
inline std::string trimmed(std::string_view s) { return std::string(trim_blanks(s)); }

}  // namespace ct
