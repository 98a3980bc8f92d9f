#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/findings/diagnostic.h"
#include "tools/source/source.h"
#include "tools/source/source_writer.h"

namespace ct::tool {

// Writes the readable form of a test. A test with errors is refused unless `force`: what its
// errors concern may not survive the way back. A line that holds text the source cannot carry
// to the same slot is refused even with `force`, so that nothing is lost on the way. An existing
// source is replaced only as may_replace_output allows, `replace` being --replace.
bool export_test(const std::filesystem::path& test, const std::string& test_name,
                 const std::filesystem::path& source, bool force, Report& report,
                 bool replace = false);

// What export reads of a test, into `source`: nothing when the test cannot be opened, or has
// errors and not `force`; else how many lines it could not carry over, each an error already.
std::optional<int> read_test(const std::filesystem::path& test, const std::string& test_name,
                             bool force, Source& source, Report& report);
// The error that stops an export when `refused` lines would be lost; false when none would be.
bool refuse_lost_lines(int refused, const std::string& test_name, Report& report);

}  // namespace ct::tool
