#pragma once

#include <string>

#include "tools/check/text_file.h"
#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Encoding and line ends of a Windows-1251 text file. Returns false when the file is UTF-8: its
// columns are then not the trainer's columns, and checking its fields would only repeat the one
// mistake on every line.
// `fields`: the file is a test, whose columns are fields.
bool check_encoding(const TextFile& file, const std::string& name, Report& report, bool fields);

// True when the lines are UTF-8 text with at least one character beyond ASCII (a UTF-8 byte order
// mark alone is not enough): the file was saved in UTF-8 instead of Windows-1251.
bool written_in_utf8(const TextFile& file);

}  // namespace ct::tool
