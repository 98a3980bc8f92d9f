#pragma once

#include <cstddef>
#include <string>

#include "desk.h"
#include "run_state.h"
#include "workplace.h"

namespace ct {

inline constexpr int kLoadPasses = 101;
// While a huge test file is scanned, the window is repainted after every so many bytes.
inline constexpr std::size_t kRepaintEveryBytes = 64u << 20;

// "Загрузить": loads the test `selected` (a bare name in tests/, empty when nothing is selected).
void load_test(RunState& state, Desk& desk, const Workplace& place, const std::string& selected);

}  // namespace ct
