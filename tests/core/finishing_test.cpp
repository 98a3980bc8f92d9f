// konec, the result series and the finish that the last judgement sets off.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/finishing.h"
#include "core/judging.h"
#include "core/loading.h"
#include "core/opening.h"
#include "tests/support/fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::describe;
using ct::test::RecordingDesk;
using ct::test::slot_range;

struct SeriesRow {
    std::string name;
    int loaded;
    std::vector<int> correct_positions;  // every other position holds 0
    std::vector<int> series;
};
void PrintTo(const SeriesRow& row, std::ostream* os) { *os << row.name; }

class ResultSeries : public testing::TestWithParam<SeriesRow> {};

TEST_P(ResultSeries, IsTheRunningDifferenceAfterEveryFive) {
    std::array<std::uint8_t, ct::kSlotCount> results{};
    for (int p : GetParam().correct_positions) results[p] = 1;
    EXPECT_EQ(ct::result_series(results, GetParam().loaded), GetParam().series);
}

std::vector<int> steps(int from, int step, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(from + step * i);
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ResultSeries,
    testing::Values(SeriesRow{"NothingLoaded", 0, {0, 1}, {}},
                    SeriesRow{"NegativeLoaded", -1, {}, {}},
                    SeriesRow{"ThreeLoaded", 3, {0, 2}, {-1}},
                    SeriesRow{"FiveIsOneGroup", 5, slot_range(0, 4), {5}},
                    SeriesRow{"SixIsTwoGroups", 6, slot_range(0, 5), {5, 2}},
                    SeriesRow{"TwelveCountsPositionsBeyond", 12, slot_range(0, 11), {5, 10, 9}},
                    SeriesRow{"SeventyAllRight", 70, slot_range(0, 69), steps(5, 5, 14)},
                    SeriesRow{"SeventyAllWrong", 70, {}, steps(-5, -5, 14)},
                    SeriesRow{"MoreThanSeventy", 101, slot_range(0, 69), steps(5, 5, 14)},
                    SeriesRow{"EightRightTwoWrongOfTwenty", 20, slot_range(0, 7), {5, 6, 1, -4}},
                    SeriesRow{"OnlyA31ToA40", 10, slot_range(30, 39), {-5, -10}}),
    [](const auto& info) { return info.param.name; });

// A running test with an open part B question and everything that konec must leave alone set.
ct::RunState running() {
    ct::RunState s;
    for (int i : {0, 1, 2, 60}) s.slots[i] = {true, true, ct::kWhite};
    s.slots[1].enabled = false;
    s.slots[60].background = ct::kSelection;
    s.current = 60;
    s.loaded = 4;
    s.results[1] = 1;
    s.answers = {"k", "b1", "b2", "b3", "b4", "b5"};
    s.testfile = "t.txt";
    s.correct = "1";
    s.wrong = "1";
    s.minutes = "7";
    s.seconds = "17";
    s.timer_on = s.finish_visible = true;
    auto& v = s.view;
    v.text = "question";
    v.options = {"o1", "o2", "o3", "o4", "o5", "o6"};
    v.option_background = {ct::kGreen, ct::kSelection, ct::kWhite,
                           ct::kWhite, ct::kWhite,     ct::kWhite};
    v.options_visible = v.instruction_visible = v.entry_visible = v.hint_visible = true;
    v.check_visible = v.check_enabled = v.image_visible = true;
    v.entry = "typed";
    v.picture = "tests/a.jpg";
    return s;
}

TEST(Konec, TakesTheTestOffTheWindowAndShowsTheResults) {
    ct::RunState s = running();
    RecordingDesk desk(s);

    ct::konec(s, desk);

    ct::RunState expected = running();
    expected.timer_on = expected.finish_visible = false;
    expected.view.instruction_visible = expected.view.hint_visible = false;
    for (auto& slot : expected.slots) slot = {false, true, ct::kWhite};
    expected.view.options_visible = false;
    expected.minutes = "120";
    EXPECT_EQ(desk.log, (std::vector<std::string>{"results -3|1", "tell"}));
    EXPECT_EQ(describe(desk.at("results")), describe(expected)) << "the results come last";
    EXPECT_EQ(describe(s), describe(expected));
}

// The third of three answers finishes the test inside its own counter change: konec sees the
// outcome and the new counter, and the judgement completes on the finished window afterwards.
class LastJudgement : public testing::TestWithParam<bool> {};

TEST_P(LastJudgement, FinishesWithItsOwnOutcome) {
    const bool right = GetParam();
    ct::test::TempWorkplace work;
    work.write_test("t.txt", ct::test::test_lines({0, 1, 2}));
    ct::RunState s;
    RecordingDesk desk(s);
    ct::load_test(s, desk, work.place(), "t.txt");
    for (int k : {0, 1}) {
        ct::open_question(s, desk, work.place(), k);
        ct::toggle_option(s, k);  // slot 0 right (key "1"), slot 1 wrong
        ct::check_answer(s, desk);
    }
    ASSERT_TRUE(s.timer_on);
    ct::open_question(s, desk, work.place(), 2);
    ct::toggle_option(s, right ? 0 : 3);
    desk.clear();

    ct::check_answer(s, desk);

    EXPECT_EQ(desk.log, (std::vector<std::string>{right ? "results -1|2" : "results -3|1",
                                                  "attempt t.txt", "tell"}));
    const ct::RunState& finishing = desk.at("results");
    EXPECT_EQ(finishing.results[2], right ? 1 : 0);
    EXPECT_EQ(finishing.correct, right ? "2" : "1");
    EXPECT_EQ(finishing.wrong, right ? "1" : "2");
    EXPECT_TRUE(finishing.slots[2].enabled) << "konec enables every slot";
    EXPECT_TRUE(finishing.view.check_enabled);
    EXPECT_FALSE(s.timer_on);
    EXPECT_FALSE(s.slots[2].visible);
    EXPECT_FALSE(s.slots[2].enabled) << "retired after konec returned";
    EXPECT_FALSE(s.view.check_enabled);
    EXPECT_EQ(s.view.option_background[0], ct::kGreen) << "the key is marked after konec";
}

INSTANTIATE_TEST_SUITE_P(Answers, LastJudgement, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Right" : "Wrong"; });

TEST(AutoFinish, NeverComesWhenACaptionIsCountedTwice) {
    ct::test::TempWorkplace work;
    auto lines = ct::test::test_lines({0, 1});
    lines[5] = lines[1];  // "А2 " twice: loaded 3, two slots to answer
    work.write_test("t.txt", lines);
    ct::RunState s;
    RecordingDesk desk(s);
    ct::load_test(s, desk, work.place(), "t.txt");
    for (int k : {0, 1}) {
        ct::open_question(s, desk, work.place(), k);
        ct::check_answer(s, desk);
    }
    EXPECT_EQ(s.loaded, 3);
    EXPECT_EQ(s.wrong, "2");
    EXPECT_TRUE(s.timer_on);
    EXPECT_EQ(desk.log.size(), 2u) << "only the load's repaint and pause";
}

}  // namespace
