#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/findings/diagnostic.h"
#include "tools/source/source.h"
#include "tools/source/source_reader.h"

namespace ct::tool {

// The readable form of a test: the text that read_source reads back into the same test.
// Ends in a line that marks the text as the tool's own, with a checksum of all before it, so that
// a later run can tell a source it wrote and no one has changed since from one a teacher wrote.
std::string write_source(const Source& source, const std::string& title);

// Whether `target` may be replaced by a source: not one of `inputs`, and either missing, or a
// source the tool wrote that nobody has edited since, or `replace` asked for it (--replace). A
// refusal is an error in the report under `name`.
bool may_replace_source(const std::filesystem::path& target, const std::string& name,
                        const std::vector<std::filesystem::path>& inputs, bool replace,
                        Report& report);

}  // namespace ct::tool
