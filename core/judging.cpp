#include "core/judging.h"

#include <algorithm>

#include "core/attempt.h"
#include "core/blanks.h"
#include "core/cp1251.h"
#include "core/finishing.h"
#include "core/question_line.h"
#include "core/utf8.h"

namespace ct {
namespace {

// The slot of the open question: the highest that bears the selection colour, or -1.
int judged_slot(const RunState& s) {
    int judged = -1;
    for (int i = 0; i < kSlotCount; ++i) {
        if (s.slots[i].background == kSelection) judged = i;
    }
    return judged;
}

void judge_part_a(RunState& s, Desk& desk, int judged) {
    std::string choice;
    for (int i = 0; i < kOptionCount; ++i) {
        if (s.view.option_background[i] == kSelection) choice += static_cast<char>('1' + i);
    }
    const std::string key = recorded_key(judged, s.answers[0]);
    const bool correct = part_a_right(choice, key);
    s.results[judged] = correct ? 1 : 0;
    // Noted before the counter grows, since that may end the attempt.
    note_judgement(s, judged, correct, choice, key);
    grow_counter(s, desk, correct ? Counter::Correct : Counter::Wrong);
    // The key's options turn green after right and wrong answers alike.
    for (char c : s.answers[0]) {
        if (c >= '1' && c <= '6') s.view.option_background[c - '1'] = kGreen;
    }
}

void judge_part_b(RunState& s, Desk& desk, int judged) {
    // Part B results follow right after the loaded part A questions, in slot order, so that
    // the result series counts a test's questions without the gap between А and В. The visible
    // part B slots count in `loaded`, so this is (part A questions loaded) + (judged - 60) for a
    // test that fills its slots without gaps; other tests may land anywhere, even outside 0..69,
    // where nothing is recorded.
    int hidden = 0;
    for (int i = kFirstPartB; i < kSlotCount; ++i) hidden += !s.slots[i].visible;
    const int position = s.loaded - (kSlotCount - judged) + hidden;

    auto& entry = s.view.entry;
    const std::string typed = entry;
    const auto note = [&](bool right) {
        note_judgement(s, judged, right, typed, recorded_key(judged, s.answers[0]));
    };
    if (part_b_right(typed, s.answers)) {
        entry = padded_answer(entry);
        if (position >= 0 && position < kSlotCount) s.results[position] = 1;
        note(true);
        grow_counter(s, desk, Counter::Correct);
        return;
    }
    note(false);
    entry = s.answers[0];
    grow_counter(s, desk, Counter::Wrong);
}

}  // namespace

std::array<std::string, kAnswerCount> accepted_answers(std::string_view line, int slot) {
    std::array<std::string, kAnswerCount> answers;
    answers[0] = decode_cp1251(key_field(line));
    if (slot >= kFirstPartB) {
        for (int n = 1; n < kAnswerCount; ++n) answers[n] = decode_cp1251(option_field(line, n));
    }
    return answers;
}

bool part_a_right(const std::string& chosen, const std::string& key) { return chosen == key; }

std::string padded_answer(std::string typed) {
    const std::size_t length = utf8_length(typed);
    if (length < kFieldWidth) typed.append(kFieldWidth - length, ' ');
    return typed;
}

bool part_b_right(std::string typed, const std::array<std::string, kAnswerCount>& answers) {
    if (typed.empty()) return false;
    return std::find(answers.begin(), answers.end(), padded_answer(std::move(typed))) !=
           answers.end();
}

void toggle_option(RunState& s, int i) {
    if (i < 0 || i >= kOptionCount) return;
    auto& bg = s.view.option_background[i];
    bg = bg == kSelection ? kWhite : kSelection;
}

void check_answer(RunState& s, Desk& desk) {
    const int judged = judged_slot(s);
    // With no open question (a load or a finish came after opening) there is nothing to judge.
    if (judged < 0) return;
    if (judged < kFirstPartB) {
        judge_part_a(s, desk, judged);
    } else {
        judge_part_b(s, desk, judged);
    }
    if (s.current >= 0 && s.current < kSlotCount) s.slots[s.current].enabled = false;
    s.view.check_enabled = false;
}

}  // namespace ct
