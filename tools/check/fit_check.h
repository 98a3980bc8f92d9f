#pragma once

#include <array>
#include <string>

#include "core/run_state.h"

namespace ct::tool {

// How many display lines a text takes in its box of the trainer's window, and how many of them
// the box shows whole.
struct ShownLines {
    int lines = 0;
    int shown = 0;
    bool whole() const { return shown >= lines; }
};

// What the trainer's window shows of a question, measured as the window lays it out, with its
// faces and boxes. `measured` is false where the tool is built without Qt, which measures.
struct QuestionFit {
    bool measured = false;
    ShownLines text;
    std::array<ShownLines, kOptionCount> options;  // part A
    bool answer_whole = true;                      // part B: the main answer in the entry
};

// Texts are UTF-8 as the trainer shows them: the question text with its CR LF line breaks.
QuestionFit measure_question(const std::string& text,
                             const std::array<std::string, kOptionCount>& options,
                             const std::string& main_answer, bool part_b);

}  // namespace ct::tool
