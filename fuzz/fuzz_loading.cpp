// Loading an arbitrary file: the slots shown, `loaded` and the minutes follow from its lines alone.
#include "core/cp1251.h"
#include "core/loading.h"
#include "core/question_line.h"
#include "fuzz/fuzz_support.h"

namespace {

void check_loaded(const ct::RunState& s, const std::vector<std::string>& lines) {
    std::array<bool, ct::kSlotCount> named{};
    int matches = 0;
    for (int pass = 0; pass < ct::kLoadPasses; ++pass) {
        const std::string_view line = ct::fuzz::line_at(lines, pass);
        if (const int slot = ct::slot_of_label(ct::label_field(line)); slot >= 0) {
            named[slot] = true;
            ++matches;
        }
    }
    FUZZ_CHECK(s.loaded == matches);
    FUZZ_CHECK(s.loaded <= ct::kLoadPasses);
    for (int i = 0; i < ct::kSlotCount; ++i) {
        FUZZ_CHECK(s.slots[i].visible == named[i]);
        FUZZ_CHECK(s.slots[i].enabled);
        FUZZ_CHECK(s.slots[i].background == ct::kWhite);
        FUZZ_CHECK(s.results[i] == 0);
    }
    const std::string_view time_line = ct::fuzz::line_at(lines, ct::kTimeLineIndex);
    FUZZ_CHECK(s.minutes == ct::decode_cp1251(time_line));
    FUZZ_CHECK(s.correct == "0" && s.wrong == "0" && s.seconds == "0");
    FUZZ_CHECK(s.timer_on && s.finish_visible);
    FUZZ_CHECK(s.testfile == "t.txt");
    FUZZ_CHECK(s.caption(ct::Button::Load) == "Загрузить");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = ct::fuzz::bytes(data, size);
    ct::fuzz::write_test("t.txt", content);
    const auto lines = ct::fuzz::split_lines(content, ct::kKeptColumns);

    ct::test::QuietDesk desk = ct::fuzz::quiet_desk();
    ct::RunState state;
    ct::load_test(state, desk, ct::fuzz::workplace(), "t.txt");
    check_loaded(state, lines);
    // A second load over a run with answers gives the same run; a file that names no slot
    // finishes it at once instead, since nothing is left to answer.
    state.results.fill(1);
    state.correct = "7";
    const int finished = desk.results;
    ct::load_test(state, desk, ct::fuzz::workplace(), "t.txt");
    if (state.loaded == 0) {
        FUZZ_CHECK(desk.results == finished + 1 && desk.series.empty());
        FUZZ_CHECK(state.timer_on && state.correct == "0" && state.wrong == "0");
    } else {
        check_loaded(state, lines);
        FUZZ_CHECK(desk.results == finished);
    }
    FUZZ_CHECK(desk.messages == 0);
    return 0;
}
