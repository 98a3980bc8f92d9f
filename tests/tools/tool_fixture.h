#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tools/findings/diagnostic.h"

namespace ct::tool::testing {

using ct::test::cp;

// The tests' one temporary folder.
using ct::test::TempFolder;

// A small valid test: А1 and А2 (with a picture), В1, the time line "30", and its instructions.
struct GoodTest {
    std::vector<std::string> lines;  // Windows-1251, without line ends
    std::vector<std::string> inc;
    std::string bytes() const;
    std::string inc_bytes() const;
};
GoodTest good_test();

// A real 2 × 2 PNG, the picture of the good test: the check decodes pictures as the trainer does.
std::string tiny_png();

// Writes the test as "t.txt" with "t.inc" and the picture, checks it, and returns the report.
Report check_written(const TempFolder& folder, const std::string& test, const std::string& inc);

// What ctprep-tool did: its exit status (-1 when it did not exit) and its standard output.
struct Outcome {
    int status;
    std::string out;
};
// Runs ctprep-tool with `args` in `folder` (the current one when empty), keeping what `capture`
// says of its output.
Outcome run_tool(const std::string& args, ct::test::Capture capture,
                 const std::filesystem::path& folder = {});

// A line of blanks `n` columns long.
std::string blanks(std::size_t n);

}  // namespace ct::tool::testing
