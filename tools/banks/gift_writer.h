#pragma once

#include <string>

#include "tools/banks/bank.h"
#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Writes a bank as a file that Moodle imports as the same questions, under the category
// `category`. What the format cannot carry is a warning at the question's place in `file`.
std::string write_gift(const Bank& bank, const std::string& category, const std::string& file,
                       Report& report);

}  // namespace ct::tool
