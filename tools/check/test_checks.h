#pragma once

#include <filesystem>
#include <string>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// A test file as the trainer loads and opens it: encoding and line ends, captions, fields, keys,
// accepted answers, pictures (looked up in `pictures`) and the time line. `name` is how the
// diagnostics call the file.
void check_test_file(const std::filesystem::path& path, const std::string& name,
                     const std::filesystem::path& pictures, Report& report);

// A test with its companions as the trainer finds them: the instructions file beside it and the
// pictures in its folder.
void check_test(const std::filesystem::path& path, const std::string& name, Report& report);

}  // namespace ct::tool
