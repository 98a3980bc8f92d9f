#pragma once

#include "core/desk.h"
#include "core/run_state.h"

namespace ct {

inline constexpr int kTickMs = 1000;
inline constexpr const char* kTimeIsUp = "Время закончилось!";

// One tick of Timer1.
void tick(RunState& state, Desk& desk);

}  // namespace ct
