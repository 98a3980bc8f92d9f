#pragma once

#include <string>
#include <string_view>

namespace ct {

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand; an
// optional sign, digits, a period and an exponent (E or D) are read up to the first other
// character; &H and &O introduce hexadecimal and octal digits. A text without a number reads 0.
double leading_number(std::string_view text);

// A value as plain decimal text, without a leading blank: "0", "120", "-1", "0.5".
std::string decimal_text(double value);

}  // namespace ct
