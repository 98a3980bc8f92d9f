#pragma once

#include <string>

#include "diagnostic.h"
#include "text_file.h"

namespace ct::tool {

// Encoding and line ends of a Windows-1251 text file. Returns false when the file is UTF-8: its
// columns are then not the trainer's columns, and checking its fields would only repeat the one
// mistake on every line.
bool check_encoding(const TextFile& file, const std::string& name, Report& report);

}  // namespace ct::tool
