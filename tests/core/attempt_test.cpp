// The attempt that the handlers keep for the journal: what each question came to, the seconds
// spent on it, how and when the test ended, and that each load is handed on at most once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/countdown.h"
#include "core/finishing.h"
#include "core/judging.h"
#include "core/loading.h"
#include "core/opening.h"
#include "core/question_line.h"
#include "tests/support/fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::RecordingDesk;
using ct::test::TempWorkplace;

constexpr ct::WallTime kStart{1'798'000'000, 180};
constexpr ct::WallTime kFinish{1'798'000'600, 180};

// A test of А1, А2 and В1 (keys "1", "1" and "ответ"), loaded at kStart.
struct LoadedRun {
    TempWorkplace work;
    ct::RunState s;
    RecordingDesk desk{s};

    explicit LoadedRun(std::string_view minutes = "30") {
        work.write_test("t.txt", ct::test::test_lines({0, 1, 60}, minutes));
        desk.clock = kStart;
        ct::load_test(s, desk, work.place(), "t.txt");
    }
    void open(int slot, int ticks) {
        ct::open_question(s, desk, work.place(), slot);
        for (int i = 0; i < ticks; ++i) ct::tick(s, desk);
    }
};

TEST(Attempt, RecordsEveryQuestionOfAFullRunOnce) {
    LoadedRun run;
    run.open(0, 3);
    ct::toggle_option(run.s, 0);
    ct::check_answer(run.s, run.desk);  // right
    ct::tick(run.s, run.desk);          // a judged question gathers no more seconds
    run.open(1, 2);
    ct::toggle_option(run.s, 1);
    ct::toggle_option(run.s, 3);
    ct::check_answer(run.s, run.desk);  // wrong: "24" against "1"
    run.open(60, 1);
    run.s.view.entry = "ответ ";
    run.desk.clock = kFinish;
    ct::check_answer(run.s, run.desk);  // right, and the last: the test finishes

    ASSERT_EQ(run.desk.attempts.size(), 1u);
    const ct::Attempt& a = run.desk.attempts[0];
    EXPECT_EQ(a.testfile, "t.txt");
    EXPECT_EQ(a.time_limit, "30");
    EXPECT_EQ(a.started, kStart);
    EXPECT_EQ(a.finished, kFinish);
    EXPECT_EQ(a.ending, ct::Ending::AllAnswered);
    EXPECT_EQ(a.points, "2");
    struct Expected {
        int slot;
        bool right;
        std::string response, key;
        int seconds;
    };
    for (const Expected& e : {Expected{0, true, "1", "1", 3}, Expected{1, false, "24", "1", 2},
                              Expected{60, true, "ответ ", "ответ", 1}}) {
        SCOPED_TRACE(e.slot);
        const ct::QuestionRecord& q = a.questions[e.slot];
        EXPECT_TRUE(q.loaded && q.answered);
        EXPECT_EQ(q.right, e.right);
        EXPECT_EQ(q.response, e.response);
        EXPECT_EQ(q.key, e.key);
        EXPECT_EQ(q.seconds, e.seconds);
    }
    EXPECT_FALSE(a.questions[2].loaded);
    const std::vector<std::string> tail(run.desk.log.end() - 3, run.desk.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"results -1|2", "attempt t.txt", "tell"}))
        << "handed on with the results on screen, before anything waits, then told";

    ct::konec(run.s, run.desk);
    EXPECT_EQ(run.desk.attempts.size(), 1u) << "a second finish of one load hands nothing on";
}

TEST(Attempt, SaysHowTheTestEnded) {
    {
        LoadedRun run;
        run.open(0, 1);
        ct::konec(run.s, run.desk);
        ASSERT_EQ(run.desk.attempts.size(), 1u);
        EXPECT_EQ(run.desk.attempts[0].ending, ct::Ending::FinishClicked);
        EXPECT_FALSE(run.desk.attempts[0].questions[0].answered) << "opened, never judged";
        EXPECT_EQ(run.desk.attempts[0].questions[0].seconds, 1);
    }
    {
        LoadedRun run("1");
        for (int i = 0; i < 60; ++i) ct::tick(run.s, run.desk);
        ASSERT_EQ(run.desk.attempts.size(), 1u);
        EXPECT_EQ(run.desk.attempts[0].ending, ct::Ending::TimeOut);
    }
}

// A computer switched off while "Время закончилось!" is open still has the attempt, and its
// finish is the moment the time ran out, however long the box stayed open.
TEST(Attempt, ATimeOutKeepsTheAttemptBeforeItsMessage) {
    LoadedRun run("1");
    run.open(0, 0);
    run.desk.clock = kFinish;
    run.desk.during = [&](const std::string& event) {
        if (!event.starts_with("message")) return;
        run.desk.clock = {kFinish.unix_seconds + 21, kFinish.utc_offset_minutes};
        for (int i = 0; i < 3; ++i) ct::tick(run.s, run.desk);  // ticks while the box is open
    };
    for (int i = 0; i < 60; ++i) ct::tick(run.s, run.desk);
    const std::vector<std::string> tail(run.desk.log.end() - 4, run.desk.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"attempt t.txt", "message Время закончилось!",
                                              "results -5|0", "tell"}));
    ASSERT_EQ(run.desk.attempts.size(), 1u);
    EXPECT_EQ(run.desk.attempts[0].finished, kFinish);
    EXPECT_EQ(run.desk.attempts[0].questions[0].seconds, 60) << "no tick of the box counts";
}

// Every loaded question carries its key, whether or not it was answered: the key of its own line,
// as judging it would take it.
TEST(Attempt, KeepsTheKeyOfEveryLoadedQuestion) {
    TempWorkplace work;
    std::vector<std::string> lines = ct::test::test_lines({0, 1, 60});
    lines[1] = ct::test::put_at(lines[1], ct::kKeyColumn, "2 4 ");  // blanks are no part of it
    work.write_test("t.txt", lines);
    ct::RunState s;
    RecordingDesk desk{s};
    ct::load_test(s, desk, work.place(), "t.txt");
    ct::konec(s, desk);
    ASSERT_EQ(desk.attempts.size(), 1u);
    const auto& q = desk.attempts[0].questions;
    EXPECT_EQ(q[0].key, "1");
    EXPECT_EQ(q[1].key, "24");
    EXPECT_EQ(q[60].key, "ответ");
    EXPECT_EQ(q[2].key, "") << "not loaded";
    for (int slot : {0, 1, 60}) EXPECT_FALSE(q[slot].answered);
}

TEST(Attempt, AnAbandonedLoadAndALoadOfNothingHandNothingOn) {
    LoadedRun run;
    run.open(0, 5);
    ct::load_test(run.s, run.desk, run.work.place(), "t.txt");  // starts over, unfinished
    run.open(1, 1);
    ct::konec(run.s, run.desk);
    ASSERT_EQ(run.desk.attempts.size(), 1u);
    EXPECT_EQ(run.desk.attempts[0].questions[0].seconds, 0) << "the first load's seconds are gone";
    EXPECT_EQ(run.desk.attempts[0].questions[1].seconds, 1);

    ct::RunState fresh;
    RecordingDesk desk(fresh);
    ct::load_test(fresh, desk, run.work.place(), "");  // nothing selected
    for (int i = 0; i < 200; ++i) ct::tick(fresh, desk);
    ct::konec(fresh, desk);
    EXPECT_TRUE(desk.attempts.empty());
}

}  // namespace
