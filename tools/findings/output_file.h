#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Replaces `path` with `bytes` through core's atomic replace: the file is either its old content
// or the new one, never a mixture or empty. A character device or a pipe (/dev/null, /dev/stdout)
// is written to as a stream instead, and anything else that is not a regular file is refused
// (output_kind). A failure goes into the report under `name`, with the step that failed and the
// system's reason; false when the old content is still in place.
bool write_output(const std::filesystem::path& path, const std::string& name,
                  std::string_view bytes, Report& report);
// The same, the bytes given in pieces that follow one another.
bool write_output(const std::filesystem::path& path, const std::string& name,
                  std::span<const std::string_view> pieces, Report& report);

// Whether writing `path` writes to a stream rather than replacing a file: what stands beside it
// (instructions, pictures, the checksum mark) then has no place.
bool is_stream_output(const std::filesystem::path& path);

// The input among `inputs` that writing `output` would replace: the same file under any name or
// link; nullptr when none is.
const std::filesystem::path* replaced_input(const std::filesystem::path& output,
                                            const std::vector<std::filesystem::path>& inputs);

}  // namespace ct::tool
