// "Загрузить": what a load resets, what it reads from the test file and what it leaves alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loading.h"
#include "core/question_line.h"
#include "tests/support/fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::cp;
using ct::test::describe;
using ct::test::RecordingDesk;
using ct::test::slot_range;
using ct::test::TempWorkplace;
using ct::test::test_lines;

const std::string kLoadingNow = " @З а г р у ж а ю";

// A state as a run with an open, unanswered question leaves it.
ct::RunState midway() {
    ct::RunState s;
    s.slots[3] = {true, false, ct::kWhite};
    s.slots[5] = {true, true, ct::kSelection};
    s.current = 5;
    s.loaded = 9;
    s.results[3] = 1;
    s.answers = {"k", "b1", "b2", "b3", "b4", "b5"};
    s.testfile = "old.txt";
    s.correct = "3";
    s.wrong = "2";
    s.minutes = "7";
    s.seconds = "17";
    auto& v = s.view;
    v.text = "old question";
    v.options = {"o1", "o2", "o3", "o4", "o5", "o6"};
    v.option_background = {ct::kSelection, ct::kGreen, ct::kWhite,
                           ct::kWhite,     ct::kWhite, ct::kWhite};
    v.options_visible = v.instruction_visible = v.entry_visible = v.hint_visible = true;
    v.check_visible = true;
    v.check_enabled = true;
    v.image_visible = false;
    v.entry = "typed";
    v.picture = "tests/old.jpg";
    return s;
}

TEST(Loading, ResetsTheRunReadsTheFileThenRestartsTheCounters) {
    TempWorkplace work;
    work.write_test("t.txt", test_lines({0, 2, 61}, "45"));
    ct::RunState s = midway();
    RecordingDesk desk(s);

    ct::load_test(s, desk, work.place(), "t.txt");

    EXPECT_EQ(desk.log,
              (std::vector<std::string>{"repaint" + kLoadingNow, "pause 500" + kLoadingNow}));
    // At the repaint only the caption has changed.
    ct::RunState spaced = midway();
    spaced.caption(ct::Button::Load) = "З а г р у ж а ю";
    EXPECT_EQ(describe(desk.at("repaint")), describe(spaced));

    // The file is read before the pause; the seconds, counters and timer follow it.
    ct::RunState read = spaced;
    read.results.fill(0);
    read.loaded = 3;
    read.finish_visible = true;
    for (auto& slot : read.slots) slot = {false, true, ct::kWhite};
    for (int shown : {0, 2, 61}) read.slots[shown].visible = true;
    read.view.options_visible = read.view.entry_visible = read.view.hint_visible = false;
    read.view.text.clear();
    read.view.picture.clear();
    read.testfile = "t.txt";
    read.minutes = "45";
    EXPECT_EQ(describe(desk.at("pause")), describe(read));

    ct::RunState done = read;
    done.caption(ct::Button::Load) = "Загрузить";
    done.seconds = done.correct = done.wrong = "0";
    done.timer_on = true;
    EXPECT_EQ(describe(s), describe(done));
}

// Deliberate mend: with nothing selected there is no test to run, so the run is not zeroed and
// the countdown is not started; only the caption goes round.
TEST(Loading, NothingSelectedOnlyShowsTheMessage) {
    TempWorkplace work;
    ct::RunState s = midway();
    RecordingDesk desk(s);

    ct::load_test(s, desk, work.place(), "");

    EXPECT_EQ(desk.log, (std::vector<std::string>{"repaint" + kLoadingNow,
                                                  "message Сначала выберите тест!" + kLoadingNow,
                                                  "pause 500" + kLoadingNow}));
    EXPECT_EQ(describe(s), describe(midway()));
}

struct FileRow {
    std::string name;
    std::vector<std::string> lines;  // none: the file does not exist
    std::vector<int> visible;
    int loaded;
    std::string minutes;
    std::string ending = "\r\n";
};
void PrintTo(const FileRow& row, std::ostream* os) { *os << row.name; }

std::vector<std::string> with(std::vector<std::string> lines, std::size_t index,
                              const std::string& line) {
    if (lines.size() <= index) lines.resize(index + 1);
    lines[index] = line;
    return lines;
}

std::vector<std::string> first(std::vector<std::string> lines, std::size_t n) {
    lines.resize(n);
    return lines;
}

std::string caption_line(const std::string& caption) {
    return ct::test::question_line({.label = caption, .text = "Вопрос"});
}

std::vector<int> a1_a30_b1_b5() {
    auto slots = slot_range(0, 29);
    for (int b : slot_range(60, 64)) slots.push_back(b);
    return slots;
}

class LoadedCount : public testing::TestWithParam<FileRow> {};

TEST_P(LoadedCount, ShowsTheNamedSlotsAndCountsMatches) {
    const auto& row = GetParam();
    TempWorkplace work;
    if (!row.lines.empty()) work.write_test("t.txt", row.lines, row.ending);
    ct::RunState s;
    RecordingDesk desk(s);

    ct::load_test(s, desk, work.place(), "t.txt");

    std::vector<int> visible;
    for (int i = 0; i < ct::kSlotCount; ++i) {
        if (s.slots[i].visible) visible.push_back(i);
    }
    EXPECT_EQ(visible, row.visible);
    EXPECT_EQ(s.loaded, row.loaded);
    EXPECT_EQ(s.minutes, row.minutes);
    EXPECT_EQ(s.testfile, "t.txt");
    EXPECT_TRUE(s.timer_on);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadedCount,
    testing::Values(
        FileRow{"AllSeventy", test_lines(slot_range(0, 69)), slot_range(0, 69), 70, "120"},
        FileRow{"A1ToA30AndB1ToB5", test_lines(a1_a30_b1_b5()), a1_a30_b1_b5(), 35, "120"},
        FileRow{"SameCaptionTwice", with(test_lines({0}), 2, caption_line("А1 ")), {0}, 2, "120"},
        FileRow{"LatinA", with(test_lines({60}), 0, " A1  Question"), {60}, 1, "120"},
        FileRow{"CaptionWithoutItsBlank", {cp(" А1Вопрос"), caption_line("А2 ")}, {1}, 1, ""},
        FileRow{"QuestionOnTheWrongLine", {"", "", "", "", caption_line("А7 ")}, {6}, 1, ""},
        FileRow{"SeventyLinesNoTimeLine", first(test_lines({69}), 70), {69}, 1, ""},
        FileRow{"ExactlyEightyLines", test_lines({4}, "120"), {4}, 1, "120"},
        FileRow{"TimeLineIsLineEighty",
                with(with(test_lines({}, "22"), 78, "11"), 80, "33"),
                {},
                0,
                "22"},
        FileRow{"TimeLineKeptWhole", test_lines({}, "  90 минут"), {}, 0, "  90 минут"},
        FileRow{"TimeLineWithACaption", test_lines({}, " В2 "), {61}, 1, " В2 "},
        FileRow{
            "UnusedLinesCountToo", with(test_lines({}), 72, caption_line("А5 ")), {4}, 1, "120"},
        FileRow{"PassOneHundredIsTheLast",
                with(with(test_lines({}), 100, caption_line("А3 ")), 101, caption_line("А4 ")),
                {2},
                1,
                "120"},
        FileRow{"LoneLineFeeds", test_lines({0, 69}), {0, 69}, 2, "120", "\n"},
        FileRow{"MissingFile", {}, {}, 0, ""}),
    [](const auto& info) { return info.param.name; });

// The counter reset runs the auto-finish rule once, after both counters are "0": it finishes the
// new run exactly when the load named no slot and a counter's text changed. The counters of the
// run before never finish the new run (deliberate mend of the reset running the rule between
// the two counters).
struct Reload {
    std::string name, correct, wrong;
    std::vector<int> slots;
    bool finishes;
};
void PrintTo(const Reload& row, std::ostream* os) { *os << row.name; }

class ReloadAfterARun : public testing::TestWithParam<Reload> {};

TEST_P(ReloadAfterARun, FinishesOnlyAnEmptyLoadAfterJudgedAnswers) {
    const auto& row = GetParam();
    TempWorkplace work;
    work.write_test("t.txt", test_lines(row.slots, "30"));
    ct::RunState s;
    s.correct = row.correct;
    s.wrong = row.wrong;
    RecordingDesk desk(s);

    ct::load_test(s, desk, work.place(), "t.txt");

    std::vector<std::string> log{"repaint" + kLoadingNow, "pause 500" + kLoadingNow};
    // An empty series, and the points are the correct counter's text, already reset.
    // The finish ends the attempt that this load began, so it is journalled too.
    if (row.finishes) log.insert(log.end(), {"results |0", "attempt t.txt", "tell"});
    EXPECT_EQ(desk.log, log);
    if (row.finishes) {
        const ct::RunState& at_results = desk.at("results");
        EXPECT_EQ(at_results.correct, "0");
        EXPECT_EQ(at_results.wrong, "0");
        EXPECT_EQ(at_results.loaded, 0);
        EXPECT_FALSE(at_results.timer_on);
    }
    EXPECT_EQ(s.finish_visible, !row.finishes);
    EXPECT_EQ(s.minutes, row.finishes ? "120" : "30");
    EXPECT_EQ(s.correct, "0");
    EXPECT_EQ(s.wrong, "0");
    // The load switches the countdown on last, after a finish too.
    EXPECT_TRUE(s.timer_on);
    for (int slot : row.slots) EXPECT_TRUE(s.slots[slot].visible) << slot;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReloadAfterARun,
    testing::Values(Reload{"WrongCounterEqualsNewCount", "3", "5", slot_range(0, 4), false},
                    Reload{"CorrectCounterEqualsNewCount", "5", "2", slot_range(0, 4), false},
                    Reload{"NoCaptionAfterACorrectAnswer", "1", "0", {}, true},
                    Reload{"NoCaptionAfterAWrongAnswer", "0", "4", {}, true},
                    Reload{"FreshProgramEmptyTest", "0", "0", {}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
