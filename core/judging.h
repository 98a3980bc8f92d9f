#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/desk.h"
#include "core/run_state.h"

namespace ct {

// The answers a question line accepts, as "Проверить ответ" judges against them: [0] the key
// field, and for part B (`slot` >= kFirstPartB) [1..5] its option fields; the rest stay empty.
std::array<std::string, kAnswerCount> accepted_answers(std::string_view line, int slot);

// Whether a part A choice is right: the chosen options' digits in option order, exactly the key
// as recorded_key (attempt.h) gives it.
bool part_a_right(const std::string& chosen, const std::string& key);

// A typed part B answer padded with blanks to the field's width, as the entry holds it once judged.
std::string padded_answer(std::string typed);
// Whether a typed part B answer is right against a line's accepted answers: padded, it must equal
// one of them exactly. Nothing typed is never right.
bool part_b_right(std::string typed, const std::array<std::string, kAnswerCount>& answers);

// A click on option i (0..5).
void toggle_option(RunState& state, int i);

// "Проверить ответ": judges the open question, scores it and retires its slot.
void check_answer(RunState& state, Desk& desk);

}  // namespace ct
