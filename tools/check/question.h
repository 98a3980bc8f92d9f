#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/blanks.h"
#include "core/question_line.h"
#include "core/run_state.h"

namespace ct::tool {

// "6–499": a span of columns, lines or digits as a message names it.
std::string span_text(int first, int last);
// "А1–А60, в части В — В1–В10"-like: the slots of each part, from the run state's counts.
std::string slots_text();

// The places of a question line that a teacher fills.
enum class Part { Label, Text, Option, Key, Picture };

struct Place {
    Part part = Part::Label;
    int option = 0;  // 0..5, for Part::Option
};

// The time line, counted from 1 as findings count lines: the last line a test has.
inline constexpr int kTimeLine = kTimeLineIndex + 1;
// The question lines, one a slot: lines 1 to 70.
inline constexpr int kQuestionLines = kSlotCount;
// The width of the question text's field.
inline constexpr int kTextWidth = kTextLastColumn - kTextColumn + 1;

// What a picture field holds when the question has no picture: kNoPicture, in UTF-8.
inline constexpr std::string_view kNoPictureWord = "нет";

// One question in UTF-8, as a teacher thinks of it. Fields are stored without the blanks that
// pad them to their columns; the picture field is exactly what follows column 849.
struct Question {
    int slot = -1;  // 0..kSlotCount-1
    std::string text;
    // Part A: the six options. Part B: [0] is never read, [1..5] are accepted answers.
    std::array<std::string, kOptionCount> options;
    std::string key;  // part A: digits of the right options; part B: the main accepted answer
    std::string picture{kNoPictureWord};

    bool part_b() const { return slot >= kFirstPartB; }
};

struct FieldProblem {
    Place place;
    std::string message;
};

// The fixed-column Windows-1251 line of a question. Text that does not fit its field or has no
// Windows-1251 byte is a problem of that field; nothing is cut or replaced.
std::optional<std::string> compose_line(const Question& q, std::vector<FieldProblem>& problems);
// The same line with a stand-in for each field that compose_line finds a problem in, so that the
// rest of the line can still be checked.
std::string stand_in_line(const Question& q);

// The question of a line that carries the caption of `slot` (Windows-1251, at most 899 bytes).
Question parse_line(std::string_view line, int slot);

// The field that holds column `column` of a question line, and its first and last column.
Place place_of_column(int column);
std::string place_name(const Place& place, bool part_b);

}  // namespace ct::tool
