#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "diagnostic.h"
#include "source.h"

namespace ct::tool {

// What a build wrote.
struct Built {
    std::string test;          // the test file
    std::string instructions;  // its instructions file; empty when the source has none
    int part_a = 0;
    int part_b = 0;
    int minutes = 0;
};

// "записан ТЕСТ и ИНСТРУКЦИЯ: …", the one line a successful build prints.
std::string built_line(const Built& built);

// Compiles a source into the test file `test` and its instructions file beside it. Every finding
// of the source and of the compiled files is reported in one pass, named by source lines; the
// files are replaced only when there is no error; nothing when they were not.
std::optional<Built> build_test(const std::filesystem::path& source, const std::string& source_name,
                                const std::filesystem::path& test, Report& report);

// Writes the readable form of a test. A test with errors is refused unless `force`: what its
// errors concern may not survive the way back. A line that holds text the source cannot carry
// to the same slot is refused even with `force`, so that nothing is lost on the way. An existing
// source is replaced only as may_replace_source allows, `replace` being --replace.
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
