#pragma once

// Windows-1251 question lines built field by field, and a readable dump of the run state for
// whole-state comparisons.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_state.h"
#include "core/workplace.h"

namespace ct::test {

// UTF-8 text as Windows-1251 bytes; throws for text that has none (a mistake in the test data).
std::string cp(std::string_view utf8);

// One question line. Texts are UTF-8; every field before the picture is padded with blanks to its
// width (longer texts are cut), and the picture field ends the line, as teachers write them.
struct Question {
    std::string label{};                   // columns 2..4, e.g. "А1 "
    std::string text{};                    // columns 6..499
    std::array<std::string, 6> options{};  // columns 500..799, 50 each
    std::string key{};                     // columns 800..849
    std::string picture = "нет";           // from column 850
};
std::string question_line(const Question& q);  // Windows-1251 bytes

// `bytes` written into `line` from column `column` (counted from 1), the line padded with blanks
// up to that column first and overwritten or extended after it.
std::string put_at(std::string line, int column, std::string_view bytes);

// The 80 lines of a test whose slots `slots` hold a simple question under their own caption
// (part A key "1", part B key "ответ") and whose line 80 is `minutes`; other lines are empty.
std::vector<std::string> test_lines(const std::vector<int>& slots,
                                    std::string_view minutes = "120");
std::vector<int> slot_range(int first, int last);  // first..last, both included

// Every value of the run state, one per line, so that a comparison shows what differs.
std::string describe(const ct::RunState& s);

}  // namespace ct::test
