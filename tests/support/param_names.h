#pragma once

// Readable names for the rows of parameterised tests, made from the rows' own words.

#include <string>
#include <string_view>

namespace ct::test {

// GoogleTest takes letters, digits and '_' only: Cyrillic is written in Latin letters after
// "ru_", marks are spelled out ("1.5" is "1_dot_5"), a blank is '_', and any other character is
// given by its code point, a byte that is no UTF-8 by its value. "" is "empty".
std::string param_name(std::string_view utf8);

}  // namespace ct::test
