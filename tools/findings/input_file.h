#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// The bytes of the input file `path`, at most `limit` of them, read only when it is a regular
// file: a named pipe, a device or a folder is refused with an error under `name` that says so,
// instead of waiting on a writer that may never come; a file that cannot be read is the error
// `failure`.
std::optional<std::string> read_input(const std::filesystem::path& path, std::size_t limit,
                                      const std::string& name, Report& report,
                                      const std::string& failure = "не удаётся открыть файл");

}  // namespace ct::tool
