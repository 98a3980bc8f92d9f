#pragma once

#include <filesystem>
#include <string>

#include "diagnostic.h"

namespace ct::tool {

// A test file as the trainer loads and opens it: encoding and line ends, captions, fields, keys,
// accepted answers, pictures (looked up in `pictures`) and the time line. `name` is how the
// diagnostics call the file.
void check_test_file(const std::filesystem::path& path, const std::string& name,
                     const std::filesystem::path& pictures, Report& report);

// The instructions file: encoding, line ends, the five lines that are shown, and the places where
// two joined lines would run their words together.
void check_instructions_file(const std::filesystem::path& path, const std::string& name,
                             Report& report);

// A test with its companions as the trainer finds them: the instructions file beside it and the
// pictures in its folder.
void check_test(const std::filesystem::path& path, const std::string& name, Report& report);

}  // namespace ct::tool
