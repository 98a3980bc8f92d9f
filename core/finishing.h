#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/desk.h"
#include "core/run_state.h"

namespace ct {

inline constexpr int kGroupSize = 5;
inline constexpr int kMaxGroups = kSlotCount / kGroupSize;
inline constexpr const char* kMinutesAfterFinish = "120";

// Running difference of correct and other positions after every group of five, for
// min(14, ceil(loaded / 5)) groups; empty when loaded is 0 or below.
std::vector<int> result_series(const std::array<std::uint8_t, kSlotCount>& results, int loaded);

// Ends the running test and shows the results; `ending` says which of its callers ended it.
void konec(RunState& state, Desk& desk, Ending ending = Ending::FinishClicked);

enum class Counter { Correct, Wrong };

// How many questions are answered, as the two counters' texts tell: right and wrong together.
// The auto-finish rule compares it with the loaded questions, and F2 speaks it.
double answered_count(const RunState& state);

// Grows a counter by one and runs the auto-finish rule, which may call konec before returning.
void grow_counter(RunState& state, Desk& desk, Counter which);

// Both counters back to "0". When that changes a counter's text, the auto-finish rule runs once,
// after both are reset: an empty load after judged answers finishes at once (0 + 0 = 0), while
// the counters of the run before never finish the new one.
void reset_counters(RunState& state, Desk& desk);

}  // namespace ct
