// Opening every slot of an arbitrary file, each followed by a judgement with an answer taken from
// the input: the question view follows from the slot's line, and the scores stay consistent.
#include <algorithm>

#include "core/cp1251.h"
#include "core/judging.h"
#include "core/leading_number.h"
#include "core/loading.h"
#include "core/opening.h"
#include "core/question_line.h"
#include "fuzz/fuzz_support.h"

namespace {

void check_view(const ct::RunState& s, std::string_view line, int k) {
    FUZZ_CHECK(s.current == k);
    for (int i = 0; i < ct::kSlotCount; ++i) {
        FUZZ_CHECK(s.slots[i].background == (i == k ? ct::kSelection : ct::kWhite));
    }
    FUZZ_CHECK(s.view.text == ct::decode_cp1251(ct::question_text(line)));
    for (int n = 0; n < ct::kOptionCount; ++n) {
        FUZZ_CHECK(s.view.options[n] == ct::decode_cp1251(ct::option_field(line, n)));
        FUZZ_CHECK(s.view.option_background[n] == ct::kWhite);
    }
    FUZZ_CHECK(s.answers[0] == ct::decode_cp1251(ct::key_field(line)));
    const bool part_b = k >= ct::kFirstPartB;
    if (part_b) {
        for (int n = 1; n < ct::kAnswerCount; ++n) FUZZ_CHECK(s.answers[n] == s.view.options[n]);
        FUZZ_CHECK(s.view.entry.empty());
    }
    FUZZ_CHECK(s.view.entry_visible == part_b && s.view.hint_visible == part_b);
    FUZZ_CHECK(s.view.options_visible == !part_b && s.view.instruction_visible == !part_b);
    FUZZ_CHECK(s.view.check_visible && s.view.check_enabled);
    FUZZ_CHECK(s.view.image_visible == (ct::picture_field(line) != ct::kNoPicture));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = ct::fuzz::bytes(data, size);
    ct::fuzz::write_test("t.txt", content);
    const auto lines = ct::fuzz::split_lines(content, ct::kKeptColumns);

    ct::test::QuietDesk desk = ct::fuzz::quiet_desk();
    ct::RunState state;
    ct::load_test(state, desk, ct::fuzz::workplace(), "t.txt");
    for (int k = 0; k < ct::kSlotCount; ++k) {
        ct::open_question(state, desk, ct::fuzz::workplace(), k);
        const std::string_view line = ct::fuzz::line_at(lines, k);
        check_view(state, line, k);

        // The answer: option choices from a byte of the input, or one of the accepted answers,
        // or a piece of the line itself.
        const std::uint8_t pick = size > 0 ? data[k % size] : 0;
        if (k < ct::kFirstPartB) {
            for (int n = 0; n < ct::kOptionCount; ++n) {
                if (pick & (1 << n)) ct::toggle_option(state, n);
            }
        } else if (pick & 0x80) {
            state.view.entry = state.answers[pick % ct::kAnswerCount];
        } else {
            state.view.entry = ct::decode_cp1251(ct::field(line, 1 + pick, pick % 60));
        }
        ct::check_answer(state, desk);
        FUZZ_CHECK(!state.slots[k].enabled && !state.view.check_enabled);
        FUZZ_CHECK(ct::leading_number(state.correct) + ct::leading_number(state.wrong) == k + 1);
        FUZZ_CHECK(std::all_of(state.results.begin(), state.results.end(),
                               [](std::uint8_t r) { return r <= 1; }));
    }
    // The sum reached `loaded` at most once, and each time the run was finished there.
    FUZZ_CHECK(desk.results == (state.loaded >= 1 && state.loaded <= ct::kSlotCount ? 1 : 0));
    return 0;
}
