#pragma once

#include <filesystem>
#include <string>

#include "diagnostic.h"

namespace ct::tool {

// Compiles a source into the test file `test` and its instructions file beside it. The files are
// written only when the compiled test passes every check; the diagnostics name source lines.
bool build_test(const std::filesystem::path& source, const std::string& source_name,
                const std::filesystem::path& test, Report& report);

// Writes the readable form of a test. A test with errors is refused unless `force`: what its
// errors concern may not survive the way back.
bool export_test(const std::filesystem::path& test, const std::string& test_name,
                 const std::filesystem::path& source, bool force, Report& report);

}  // namespace ct::tool
