#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/findings/diagnostic.h"
#include "tools/source/source.h"
#include "tools/source/source_reader.h"

namespace ct::tool {

// The readable form of a test: the text that read_source reads back into the same test.
// Ends in a line that marks the text as the tool's own, with a checksum of all before it, so that
// a later run can tell a source it wrote and no one has changed since from one a teacher wrote.
std::string write_source(const Source& source, const std::string& title);

// `text` with the mark of the tool's own output as its last line, in the comment of its format
// (`open` "#" for TOML, "//" for GIFT; "<!--" and `close` " -->" for XML): the checksum of the
// text, so that may_replace_output tells the file from one a teacher wrote or edited.
std::string with_written_mark(std::string text, std::string_view open, std::string_view close = {});

// Whether `target` may be replaced by an output of the tool (a source, a bank): not one of
// `inputs`, and either missing, a stream (/dev/stdout, a pipe), a file the tool wrote that nobody
// has edited since, or `replace` asked for it (--replace). A refusal is an error in the report
// under `name`; `what` names the output in it ("исходника", "банка").
bool may_replace_output(const std::filesystem::path& target, const std::string& name,
                        const std::vector<std::filesystem::path>& inputs, bool replace,
                        Report& report, const std::string& what = "исходника");

}  // namespace ct::tool
