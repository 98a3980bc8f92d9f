#pragma once

#include <filesystem>
#include <string>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Checks one test file, or every test of a folder the way the trainer lists them ("*.txt*",
// whatever the letter case). Returns the number of tests checked.
int check_path(const std::filesystem::path& path, const std::string& name, Report& report);

}  // namespace ct::tool
