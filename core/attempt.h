#pragma once

#include <array>
#include <string>

#include "core/desk.h"
#include "core/run_state.h"

namespace ct {

// The attempt that the run state keeps (RunState::attempt), one per load of a test: begun by the
// load, fed by the ticks and the judgements, ended once by the finish that follows it.

// After a load of the test `testfile`: a new attempt at the slots that the load showed, each with
// the key that its question line holds (`keys`, as the load read them, by slot).
void begin_attempt(RunState& state, Desk& desk,
                   const std::array<std::string, kSlotCount>& keys = {});

// The key of `slot` as the attempt records it, from the key field as decoded: part A's without
// its blanks, part B's without those at its end.
std::string recorded_key(int slot, std::string key);

// One countdown tick: a second spent on the question that is open and not yet judged.
void count_second(RunState& state);

// A judgement of `slot`: what was chosen or typed and whether it was right.
void note_judgement(RunState& state, int slot, bool right, const std::string& response,
                    const std::string& key);

// The finish of the running attempt: stamped and handed to the desk once. A finish without a
// running attempt (one more time-out after the results, a finish before any load) hands nothing.
void end_attempt(RunState& state, Desk& desk, Ending ending);

}  // namespace ct
