// Choosing options and "Проверить ответ": the verdict, the counters, the shown key, the slot.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/finishing.h"
#include "core/judging.h"
#include "core/loading.h"
#include "core/opening.h"
#include "core/question_line.h"
#include "tests/support/fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::Colour;
using ct::test::describe;
using ct::test::Question;
using ct::test::RecordingDesk;
using ct::test::TempWorkplace;

constexpr Colour W = ct::kWhite, S = ct::kSelection, G = ct::kGreen;

// A loaded test in a working folder, driven as the main window drives it.
struct Session {
    explicit Session(const std::vector<std::string>& lines) {
        work.write_test("t.txt", lines);
        ct::load_test(s, desk, work.place(), "t.txt");
        desk.clear();
    }
    void open(int k) { ct::open_question(s, desk, work.place(), k); }

    TempWorkplace work;
    ct::RunState s;
    RecordingDesk desk{s};
};

struct Judgement {
    std::string name;
    int slot;  // 0: part A, 60: part B
    Question question;
    std::vector<int> clicks;  // part A: options clicked, in order
    std::string entry;        // part B: the typed answer
    bool correct;
    std::array<Colour, 6> options_after;  // part A
    std::string entry_after;              // part B
};
void PrintTo(const Judgement& row, std::ostream* os) { *os << row.name; }

std::string blanks(std::size_t n) { return std::string(n, ' '); }

class Judging : public testing::TestWithParam<Judgement> {};

TEST_P(Judging, ScoresShowsTheKeyAndRetiresTheSlot) {
    const auto& row = GetParam();
    auto lines = ct::test::test_lines({0, 60});
    Question q = row.question;
    q.label = ct::caption_text(row.slot);
    lines[row.slot] = ct::test::question_line(q);
    Session run(lines);
    run.open(row.slot);
    run.desk.clear();
    for (int i : row.clicks) ct::toggle_option(run.s, i);
    run.s.view.entry = row.entry;

    ct::check_answer(run.s, run.desk);

    const auto& s = run.s;
    EXPECT_EQ(s.correct, row.correct ? "1" : "0");
    EXPECT_EQ(s.wrong, row.correct ? "0" : "1");
    // Slot 60 of a test of slots 0 and 60 records at position 1, right after the part A question.
    const int position = row.slot == 0 ? 0 : 1;
    EXPECT_EQ(s.results[position], row.correct ? 1 : 0);
    EXPECT_EQ(s.results[1 - position], 0);
    if (row.slot == 0) {
        EXPECT_EQ(s.view.option_background, row.options_after);
    } else {
        EXPECT_EQ(s.view.entry, row.entry_after);
    }
    EXPECT_FALSE(s.slots[row.slot].enabled);
    EXPECT_TRUE(s.slots[row.slot].visible);
    EXPECT_FALSE(s.view.check_enabled);
    EXPECT_TRUE(run.desk.log.empty()) << "judging shows no message and here finishes nothing";
}

const std::array<std::string, 6> kOptions{"один", "два", "три", "четыре", "пять", "шесть"};
// Part B: option field 1 is not an accepted answer; fields 2 to 6 and the key are.
const std::array<std::string, 6> kForms{"первое", "пятнадцать", "", "", "", ""};
const std::array<std::string, 6> kAllForms{"первое", "пятнадцать", "xv", "15.0", "15,0", "15 "};

Judgement part_a(std::string name, std::string key, std::vector<int> clicks, bool correct,
                 std::array<Colour, 6> after) {
    return {name, 0, {.options = kOptions, .key = key}, clicks, "", correct, after, ""};
}

Judgement part_b(std::string name, std::string entry, bool correct, std::string after,
                 std::string key = "15", const std::array<std::string, 6>& forms = kForms) {
    return {name, 60, {.options = forms, .key = key}, {}, entry, correct, {}, after};
}

const std::string kKeyShown = "15" + blanks(48);

INSTANTIATE_TEST_SUITE_P(
    Cases, Judging,
    testing::Values(part_a("KeyTogether", "13", {0, 2}, true, {G, W, G, W, W, W}),
                    part_a("KeyApart", " 1  3", {0, 2}, true, {G, W, G, W, W, W}),
                    part_a("KeyOutOfOrder", "31", {0, 2}, false, {G, W, G, W, W, W}),
                    part_a("EmptyKeyNoChoice", "", {}, true, {W, W, W, W, W, W}),
                    part_a("EmptyKeyWithAChoice", "", {1}, false, {W, S, W, W, W, W}),
                    part_a("WrongChoiceKeepsItsColour", "24", {0, 1}, false, {S, G, W, G, W, W}),
                    part_a("ClickedTwiceIsNotChosen", "3", {0, 2, 0}, true, {W, W, G, W, W, W}),
                    part_a("AllSix", "123456", {5, 4, 3, 2, 1, 0}, true, {G, G, G, G, G, G}),
                    part_a("LetterInKey", "1а", {0}, false, {G, W, W, W, W, W}),
                    part_a("TabInKey", "1\t", {0}, false, {G, W, W, W, W, W}),
                    part_a("RepeatedDigit", "11", {0}, false, {G, W, W, W, W, W}),
                    part_a("DigitsOutsideOneToSix", "0179", {0}, false, {G, W, W, W, W, W}),
                    part_b("Exact", "15", true, kKeyShown),
                    part_b("TrailingBlank", "15 ", true, kKeyShown),
                    part_b("LeadingBlank", " 15", false, kKeyShown),
                    part_b("SecondOptionField", "пятнадцать", true, "пятнадцать" + blanks(40)),
                    part_b("OtherLetterCase", "Пятнадцать", false, kKeyShown),
                    part_b("FirstOptionFieldNotAccepted", "первое", false, kKeyShown),
                    part_b("EmptyEntryShowsTheKey", "", false, kKeyShown),
                    part_b("FiftyCharacters", kKeyShown, true, kKeyShown),
                    part_b("FiftyOneCharactersNotCut", kKeyShown + " ", false, kKeyShown),
                    part_b("SpacesOnlyMatchABlankField", "  ", true, blanks(50)),
                    part_b("SpacesOnlyWithEveryFieldUsed", "  ", false, kKeyShown, "15", kAllForms),
                    part_b("CyrillicPaddedByCharacters", "ответ", true, "ответ" + blanks(45),
                           "ответ")),
    [](const auto& info) { return info.param.name; });

struct PositionRow {
    std::string name;
    std::vector<int> slots;
    int judged, position;
};
void PrintTo(const PositionRow& row, std::ostream* os) { *os << row.name; }

class ResultPosition : public testing::TestWithParam<PositionRow> {};

TEST_P(ResultPosition, PartBFollowsTheLoadedPartA) {
    Session run(ct::test::test_lines(GetParam().slots));
    run.open(GetParam().judged);
    run.s.view.entry = "ответ";

    ct::check_answer(run.s, run.desk);

    std::array<std::uint8_t, ct::kSlotCount> expected{};
    expected[GetParam().position] = 1;
    EXPECT_EQ(run.s.results, expected);
}

std::vector<int> with_part_b(int last_a, int last_b) {
    auto slots = ct::test::slot_range(0, last_a);
    for (int b : ct::test::slot_range(60, last_b)) slots.push_back(b);
    return slots;
}

INSTANTIATE_TEST_SUITE_P(
    Tests, ResultPosition,
    testing::Values(PositionRow{"ThirtyPlusFiveB1", with_part_b(29, 64), 60, 30},
                    PositionRow{"ThirtyPlusFiveB5", with_part_b(29, 64), 64, 34},
                    PositionRow{"FullTestB1", with_part_b(59, 69), 60, 60},
                    PositionRow{"FullTestB10", with_part_b(59, 69), 69, 69}),
    [](const auto& info) { return info.param.name; });

// An open question loses its selection colour to a load or a finish, but keeps Command1 enabled.
class NoOpenSlot : public testing::TestWithParam<bool> {};

TEST_P(NoOpenSlot, JudgesNothing) {
    Session run(ct::test::test_lines({0, 1, 2}));
    run.open(0);
    ct::toggle_option(run.s, 0);
    if (GetParam()) {
        ct::konec(run.s, run.desk);
    } else {
        ct::load_test(run.s, run.desk, run.work.place(), "t.txt");
    }
    ASSERT_TRUE(run.s.view.check_enabled);
    const std::string before = describe(run.s);
    const auto events = run.desk.log.size();

    ct::check_answer(run.s, run.desk);

    EXPECT_EQ(describe(run.s), before);
    EXPECT_EQ(run.desk.log.size(), events);
}

INSTANTIATE_TEST_SUITE_P(After, NoOpenSlot, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Finishing" : "ALoad"; });

TEST(ToggleOption, FlipsOnlyThatOption) {
    ct::RunState s;
    s.view.option_background = {W, S, G, W, W, W};
    for (int i : {0, 1, 2, -1, 6}) ct::toggle_option(s, i);
    EXPECT_EQ(s.view.option_background, (std::array<Colour, 6>{S, W, S, W, W, W}));
}

}  // namespace
