#include "core/finishing.h"

#include <algorithm>

#include "core/attempt.h"
#include "core/leading_number.h"

namespace ct {

std::vector<int> result_series(const std::array<std::uint8_t, kSlotCount>& results, int loaded) {
    std::vector<int> series;
    int correct = 0;
    int other = 0;  // both tallies run on over all groups
    for (int g = 0; g < kMaxGroups && kGroupSize * g <= loaded - 1; ++g) {
        for (int p = kGroupSize * g; p < kGroupSize * (g + 1); ++p) {
            if (results[p] == 1) ++correct;
            if (results[p] == 0) ++other;
        }
        series.push_back(correct - other);
    }
    return series;
}

void konec(RunState& s, Desk& desk, Ending ending) {
    s.timer_on = false;
    s.finish_visible = false;
    s.view.instruction_visible = false;
    s.view.hint_visible = false;
    for (auto& slot : s.slots) slot = Slot{false, true, kWhite};
    s.view.options_visible = false;
    s.minutes = kMinutesAfterFinish;
    desk.show_results(result_series(s.results, s.loaded), s.correct);
    // A time-out ended the attempt before its message; the other finishes end it here.
    end_attempt(s, desk, ending);
    desk.tell_kept_attempt();
}

namespace {

// The auto-finish rule, run on a change of a counter's text.
void finish_when_all_answered(RunState& s, Desk& desk) {
    if (answered_count(s) == s.loaded) konec(s, desk, Ending::AllAnswered);
}

}  // namespace

double answered_count(const RunState& s) {
    return leading_number(s.wrong) + leading_number(s.correct);
}

void grow_counter(RunState& s, Desk& desk, Counter which) {
    std::string& counter = which == Counter::Correct ? s.correct : s.wrong;
    const std::string grown = decimal_text(leading_number(counter) + 1);
    if (grown == counter) return;  // only a real change of the text runs the rule
    counter = grown;
    finish_when_all_answered(s, desk);
}

void reset_counters(RunState& s, Desk& desk) {
    const bool changes = s.correct != "0" || s.wrong != "0";
    s.correct = "0";
    s.wrong = "0";
    if (changes) finish_when_all_answered(s, desk);
}

}  // namespace ct
