#pragma once

#include <string>

#include "core/desk.h"
#include "core/run_state.h"
#include "core/workplace.h"

namespace ct {

// "Инструкция": shows the instructions of the selected test.
void click_instructions(RunState& state, Desk& desk, const Workplace& place,
                        const std::string& selected);
// "Настройки": opens the settings dialog after the pause.
void click_settings(RunState& state, Desk& desk);
// "Выход": closes every window after the pause.
void click_exit(RunState& state, Desk& desk);

}  // namespace ct
