#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tools/findings/diagnostic.h"
#include "tools/source/source.h"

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

// `ctprep-tool build SOURCE -o TEST`: a source compiled into a test and its instructions.
struct BuildRequest {
    std::string source;  // paths as UTF-8
    std::string test;
};

// The findings go to `err`, the line of what was written to `out`; the result is an ExitStatus.
int build_command(const BuildRequest& request, std::ostream& out, std::ostream& err);

}  // namespace ct::tool
