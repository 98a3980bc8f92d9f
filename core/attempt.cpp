#include "core/attempt.h"

#include <algorithm>

#include "core/blanks.h"

namespace ct {

std::string recorded_key(int slot, std::string key) {
    if (slot < kFirstPartB) {
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
    } else {
        key = trim_right(key);
    }
    return key;
}

void begin_attempt(RunState& s, Desk& desk, const std::array<std::string, kSlotCount>& keys) {
    Attempt& a = s.attempt;
    a = Attempt{};
    a.running = true;
    a.testfile = s.testfile;
    a.time_limit = s.minutes;
    a.started = desk.now();
    for (int i = 0; i < kSlotCount; ++i) {
        a.questions[i].loaded = s.slots[i].visible;
        // Unanswered, a question still shows its key in the journal.
        if (a.questions[i].loaded) a.questions[i].key = recorded_key(i, keys[i]);
    }
}

void count_second(RunState& s) {
    if (!s.attempt.running || s.current < 0 || s.current >= kSlotCount) return;
    // Open and not yet judged: the slot bears the selection colour and is still enabled.
    const Slot& slot = s.slots[s.current];
    if (slot.visible && slot.enabled && slot.background == kSelection)
        ++s.attempt.questions[s.current].seconds;
}

void note_judgement(RunState& s, int slot, bool right, const std::string& response,
                    const std::string& key) {
    if (!s.attempt.running || slot < 0 || slot >= kSlotCount) return;
    QuestionRecord& q = s.attempt.questions[slot];
    q.answered = true;
    q.right = right;
    q.response = response;
    q.key = key;
}

void end_attempt(RunState& s, Desk& desk, Ending ending) {
    Attempt& a = s.attempt;
    if (!a.running) return;
    a.running = false;
    a.finished = desk.now();
    a.ending = ending;
    a.points = s.correct;
    desk.attempt_finished(a);
}

}  // namespace ct
