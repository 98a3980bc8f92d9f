#pragma once

#include <filesystem>
#include <string>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// The instructions file: encoding, line ends, the five lines that are shown, and the places where
// two joined lines would run their words together.
void check_instructions_file(const std::filesystem::path& path, const std::string& name,
                             Report& report);

}  // namespace ct::tool
