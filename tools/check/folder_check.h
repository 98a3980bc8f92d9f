#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Checks one test file, or every test of a folder the way the trainer lists them ("*.txt*",
// whatever the letter case). Returns the number of tests checked.
int check_path(const std::filesystem::path& path, const std::string& name, Report& report);

// `ctprep-tool check PATH…`: every test of the files and folders given, as the trainer reads it.
struct CheckRequest {
    std::vector<std::string> paths;  // as UTF-8
    bool json = false;               // --json: the findings as JSON
};

// The findings and the count go to `out`, a path that does not exist to `err`; the result is
// an ExitStatus.
int check_command(const CheckRequest& request, std::ostream& out, std::ostream& err);

}  // namespace ct::tool
