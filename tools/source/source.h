#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "diagnostic.h"
#include "question.h"

namespace ct::tool {

// A place in the source; line 0 when the source does not have the item.
struct SourcePos {
    int line = 0;
    int column = 0;
};

// Sources larger than this are refused before they are parsed: a full test of seventy questions
// with its instructions is well under 200 KB, and the parser's memory and time grow with the size.
inline constexpr std::size_t kMaxSourceBytes = 1024 * 1024;

// The most minutes a test may have: more than a school day, and four digits of the time line.
inline constexpr int kMostMinutes = 9999;

struct SourceQuestion {
    Question question;
    std::string note;  // written as a comment above the question; export says what it changed
    SourcePos table, slot, text, key, picture;
    std::array<SourcePos, kOptionCount> options;  // part B: where answers 2..6 were written
};

// A test in the readable form that teachers write: a TOML file in UTF-8.
struct Source {
    bool parsed = false;  // the file was read as TOML; its findings may still be errors
    int minutes = 0;
    SourcePos minutes_pos;
    std::vector<SourceQuestion> questions;                 // at most one a slot
    std::optional<std::vector<std::string>> instructions;  // lines as the teacher wrote them
    std::vector<SourcePos> instruction_pos;
    std::string instructions_note;  // written as a comment above the instructions
};

// Reads a source file; every problem goes into the report, named by the source line. False when
// the file cannot be read or has errors.
bool read_source(const std::filesystem::path& path, const std::string& name, Source& source,
                 Report& report);
bool parse_source(const std::string& text, const std::string& name, Source& source, Report& report);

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
