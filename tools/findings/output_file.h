#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "diagnostic.h"

namespace ct::tool {

// Replaces `path` with `bytes` through core's atomic replace: the file is either its old content
// or the new one, never a mixture or empty. A failure goes into the report under `name`, with the
// step that failed and the system's reason; false when the old content is still in place.
bool write_output(const std::filesystem::path& path, const std::string& name,
                  std::string_view bytes, Report& report);

}  // namespace ct::tool
