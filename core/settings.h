#pragma once

#include <string_view>

#include "core/run_state.h"

namespace ct {

inline constexpr const char* kNoTimeChangeWhileRunning =
    "Время нельзя менять во время тестирования.";

// The settings dialog's minutes: set from the leading number of `text` while no countdown runs.
// False, with the minutes unchanged, while a test is running.
bool set_minutes(RunState& state, std::string_view text);

}  // namespace ct
