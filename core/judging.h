#pragma once

#include "core/desk.h"
#include "core/run_state.h"

namespace ct {

// A click on option i (0..5).
void toggle_option(RunState& state, int i);

// "Проверить ответ": judges the open question, scores it and retires its slot.
void check_answer(RunState& state, Desk& desk);

}  // namespace ct
