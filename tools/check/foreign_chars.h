#pragma once

#include <string>
#include <string_view>

namespace ct::tool {

// How a character of a message is shown: in quotes, or by its name where it is invisible or
// combines with the letter before it ("неразрывный пробел", "знак ударения").
std::string shown_character(std::string_view utf8);

// What to do about the characters of `utf8` that Windows-1251 has no byte for: the near form to
// write for each that has one, and for the rest a word or the question's picture. Empty when
// every character has a byte.
std::string foreign_advice(std::string_view utf8);

}  // namespace ct::tool
