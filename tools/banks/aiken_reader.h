#pragma once

#include <string>
#include <string_view>

#include "tools/banks/bank.h"
#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Reads the questions of a bank file in UTF-8, every problem a finding at its line in `file`.
// Errors (the file breaks the format's grammar) leave the bank incomplete; warnings say what a
// question loses on its way to a test. False when there is an error.
bool read_aiken(std::string_view text, const std::string& file, Bank& bank, Report& report);

}  // namespace ct::tool
