#pragma once

#include <ostream>
#include <string>

namespace ct::tool {

// `ctprep-tool import FILE -o SOURCE.toml`: a bank of a format that is read as a source that
// `build` compiles. Pictures go beside the source unless `pictures` names another folder.
struct ImportRequest {
    std::string input;  // paths as UTF-8
    std::string output;
    std::string format;  // "moodle-xml", "gift" or "aiken"; empty: told by the file
    std::string pictures;
    int minutes = 0;       // 0: the bank does not say, and the source gets kDefaultMinutes
    bool replace = false;  // --replace: a source the tool did not write may be replaced
};

// `ctprep-tool export TEST -o SOURCE`: the test as its source; `export --to FORMAT TEST [-o FILE]`:
// the test as a bank Moodle imports, without an output file on `out`.
struct ExportRequest {
    std::string test;
    std::string format;
    std::string output;
    bool force = false;    // as for export: a test with errors too
    bool replace = false;  // as for import, for the source or the bank written
};

inline constexpr int kDefaultMinutes = 120;

// Findings go to `err`, one line of what was done to `out`; the result is an ExitStatus.
int import_command(const ImportRequest& request, std::ostream& out, std::ostream& err);
int export_command(const ExportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace ct::tool
