#pragma once

#include <string>
#include <string_view>

#include "desk.h"
#include "run_state.h"
#include "workplace.h"

namespace ct {

// The caption a label-button shows while it works ("З а г р у ж а ю" ...).
std::string_view spaced_caption(Button b);

// "Инструкция": shows the instructions of the selected test.
void click_instructions(RunState& state, Desk& desk, const Workplace& place,
                        const std::string& selected);
// "Настройки": opens the settings dialog after the pause.
void click_settings(RunState& state, Desk& desk);
// "Выход": closes every window after the pause.
void click_exit(RunState& state, Desk& desk);

inline constexpr const char* kNoTimeChangeWhileRunning =
    "Время нельзя менять во время тестирования.";

// The settings dialog's minutes: set from the leading number of `text` while no countdown runs.
// False, with the minutes unchanged, while a test is running.
bool set_minutes(RunState& state, std::string_view text);

}  // namespace ct
