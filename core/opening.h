#pragma once

#include "core/desk.h"
#include "core/run_state.h"
#include "core/workplace.h"

namespace ct {

// A click on slot k: reads its line again from the loaded test and fills the question view.
void open_question(RunState& state, Desk& desk, const Workplace& place, int k);

}  // namespace ct
