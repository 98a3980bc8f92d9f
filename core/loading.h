#pragma once

#include <string>

#include "core/desk.h"
#include "core/line_reader.h"
#include "core/run_state.h"
#include "core/workplace.h"

namespace ct {

inline constexpr int kLoadPasses = 101;
// "Загрузить" on a file over kMaxTextFileBytes says so, and the run stays as it was.
inline const std::string kTestTooLarge = "Файл теста слишком большой (больше " +
                                         std::to_string(kMaxTextFileBytes >> 20) +
                                         " МБ) - это не тест!";

// "Загрузить": loads the test `selected` (a bare name in tests/, empty when nothing is selected).
void load_test(RunState& state, Desk& desk, const Workplace& place, const std::string& selected);

}  // namespace ct
