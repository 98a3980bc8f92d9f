#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/banks/bank.h"
#include "tools/findings/diagnostic.h"

namespace ct::tool {

// One format of question banks: a row of the table that `import` and `export --to` pick from.
// Adding a format is adding a row.
struct Format {
    std::string_view name;       // as --format and --to take it
    std::string_view extension;  // of its files; import tells the format of a file by it
    // The questions of a file in UTF-8, every problem a finding at its line in `file`; false when
    // there is an error. Null when the format is only written.
    bool (*read)(std::string_view text, const std::string& file, Bank& bank, Report& report);
    // The bank as the format's text, under the category `category`; what it cannot carry is a
    // warning at the question's place in `file`. Null when the format is only read.
    std::string (*write)(const Bank& bank, const std::string& category, const std::string& file,
                         Report& report);
    bool carries_pictures = false;   // the written file holds the pictures' bytes
    bool says_its_encoding = false;  // a file may name its own (XML): UTF-16 is read as such
};

const std::vector<Format>& formats();

// The row of `name`; null when there is none.
const Format* format_named(std::string_view name);

// The names of the rows that read (or write), as a list in words: "a, b или c".
std::string read_names();
std::string written_names();

}  // namespace ct::tool
