#pragma once

#include <string>
#include <string_view>

#include "bank.h"
#include "diagnostic.h"

namespace ct::tool {

// Readers: the questions of a bank file in UTF-8, every problem a finding at its line in `file`.
// Errors (the file breaks the format's grammar) leave the bank incomplete; warnings say what a
// question loses on its way to a test. False when there is an error.
bool read_moodle_xml(std::string_view text, const std::string& file, Bank& bank, Report& report);
bool read_gift(std::string_view text, const std::string& file, Bank& bank, Report& report);
bool read_aiken(std::string_view text, const std::string& file, Bank& bank, Report& report);

// Writers: a bank as a file that Moodle imports as the same questions, under the category
// `category`. What the format cannot carry is a warning at the question's place in `file`.
std::string write_moodle_xml(const Bank& bank, const std::string& category, const std::string& file,
                             Report& report);
std::string write_gift(const Bank& bank, const std::string& category, const std::string& file,
                       Report& report);

}  // namespace ct::tool
