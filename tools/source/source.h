#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/check/question.h"
#include "tools/findings/diagnostic.h"

namespace ct::tool {

// A place in the source; line 0 when the source does not have the item.
struct SourcePos {
    int line = 0;
    int column = 0;
};

// Sources larger than this are refused before they are parsed: a full test of seventy questions
// with its instructions is well under 200 KB, and the parser's memory and time grow with the size.
inline constexpr std::size_t kMaxSourceBytes = 1024 * 1024;

// The largest bank that is read: a bank of seventy questions, each with a picture of 300 KiB, is
// under 30 MiB with its base64, and its source is far below the 1 MiB that build reads. A larger
// file is refused by its size before it is read, so that import holds no more than a few times
// this much (the XML tree of small questions is the most) and ends in a second or two. No file
// the tool writes is larger.
inline constexpr std::size_t kLargestBank = 32u << 20;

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

}  // namespace ct::tool
