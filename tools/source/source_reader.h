#pragma once

#include <filesystem>
#include <string>

#include "tools/findings/diagnostic.h"
#include "tools/source/source.h"

namespace ct::tool {

// Reads a source file; every problem goes into the report, named by the source line. False when
// the file cannot be read or has errors.
bool read_source(const std::filesystem::path& path, const std::string& name, Source& source,
                 Report& report);
bool parse_source(const std::string& text, const std::string& name, Source& source, Report& report);

}  // namespace ct::tool
