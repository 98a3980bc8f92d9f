#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Replaces `path` with `bytes` through core's atomic replace: the file is either its old content
// or the new one, never a mixture or empty. A failure goes into the report under `name`, with the
// step that failed and the system's reason; false when the old content is still in place.
bool write_output(const std::filesystem::path& path, const std::string& name,
                  std::string_view bytes, Report& report);

// The input among `inputs` that writing `output` would replace: the same file under any name or
// link; nullptr when none is.
const std::filesystem::path* replaced_input(const std::filesystem::path& output,
                                            const std::vector<std::filesystem::path>& inputs);

}  // namespace ct::tool
