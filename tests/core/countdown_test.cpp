// The one-second tick of Timer1: the display it counts down and the time-out it ends a test with.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/countdown.h"
#include "core/loading.h"
#include "tests/support/fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::RecordingDesk;

std::string display(const ct::RunState& s) { return s.minutes + ":" + s.seconds; }

struct CountdownRow {
    std::string name;
    std::string minutes;               // seconds start at "0", as a load leaves them
    std::map<int, std::string> after;  // tick number -> display after it
    int message_tick;                  // 0: the time-out never comes
};
void PrintTo(const CountdownRow& row, std::ostream* os) { *os << row.name; }

class Countdown : public testing::TestWithParam<CountdownRow> {};

TEST_P(Countdown, RunsDownToTheTimeOut) {
    const auto& row = GetParam();
    ct::RunState s;
    s.minutes = row.minutes;
    s.timer_on = true;
    RecordingDesk desk(s);
    int message_tick = 0;
    const int last = row.after.rbegin()->first;
    // Timer1 delivers ticks only while it is on.
    for (int t = 1; t <= last && s.timer_on; ++t) {
        ct::tick(s, desk);
        if (!message_tick && !desk.log.empty()) message_tick = t;
        if (row.after.count(t)) {
            EXPECT_EQ(display(s), row.after.at(t)) << "after tick " << t;
        }
    }
    EXPECT_EQ(message_tick, row.message_tick);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Countdown,
    testing::Values(
        CountdownRow{"OneMinute", "1", {{1, "0:59"}, {59, "0:1"}, {60, "120:0"}}, 60},
        CountdownRow{
            "TwoMinutes", "2", {{1, "1:59"}, {60, "1:0"}, {61, "0:59"}, {120, "120:0"}}, 120},
        CountdownRow{
            "ZeroFallsBelow", "0", {{1, "-1:59"}, {60, "-1:0"}, {61, "-2:59"}, {200, "-4:40"}}, 0},
        CountdownRow{"NoNumberReadsZero", "минут", {{1, "-1:59"}, {61, "-2:59"}}, 0},
        CountdownRow{"FractionWithAPeriod",
                     "1.5",
                     {{1, "0.5:59"}, {60, "0.5:0"}, {61, "-0.5:59"}, {200, "-2.5:40"}},
                     0},
        CountdownRow{"TimeLineWithText", " 1 мин", {{1, "0:59"}, {60, "120:0"}}, 60}),
    [](const auto& info) { return info.param.name; });

TEST(Countdown, TimeOutShowsTheMessageWhileTheTimerRunsThenFinishes) {
    ct::RunState s;
    s.minutes = "0";
    s.seconds = "1";
    s.timer_on = s.finish_visible = true;
    RecordingDesk desk(s);

    ct::tick(s, desk);

    EXPECT_EQ(desk.log,
              (std::vector<std::string>{"message Время закончилось!", "results |0", "tell"}));
    EXPECT_TRUE(desk.at("message").timer_on);
    EXPECT_EQ(display(desk.at("message")), "0:0");
    EXPECT_FALSE(desk.at("results").timer_on);
    EXPECT_EQ(display(s), "120:0");
    EXPECT_FALSE(s.timer_on);
    EXPECT_FALSE(s.finish_visible);
}

// The desktop may deliver ticks while the time-out message is open; they only push the minutes
// below zero, and the seconds keep what the last of them wrote.
TEST(Countdown, TicksDuringTheTimeOutMessageBringNoSecondTimeOut) {
    ct::RunState s;
    s.minutes = "0";
    s.seconds = "1";
    s.timer_on = true;
    RecordingDesk desk(s);
    int nested = 0;
    desk.during = [&](const std::string& event) {
        if (event.rfind("message", 0) == 0 && nested++ == 0) {
            for (int i = 0; i < 3; ++i) ct::tick(s, desk);
        }
    };

    ct::tick(s, desk);

    EXPECT_EQ(desk.log,
              (std::vector<std::string>{"message Время закончилось!", "results |0", "tell"}));
    EXPECT_EQ(display(desk.at("results")), "120:57");
    EXPECT_EQ(display(s), "120:57");
    EXPECT_FALSE(s.timer_on);
}

TEST(Countdown, ALoadDuringTheCountdownKeepsItRunningFromTheNewTime) {
    ct::test::TempWorkplace work;
    work.write_test("a.txt", ct::test::test_lines({0}, "2"));
    work.write_test("b.txt", ct::test::test_lines({0}, "5"));
    ct::RunState s;
    RecordingDesk desk(s);
    ct::load_test(s, desk, work.place(), "a.txt");
    for (int t = 0; t < 30; ++t) ct::tick(s, desk);
    ASSERT_EQ(display(s), "1:30");

    ct::load_test(s, desk, work.place(), "b.txt");
    EXPECT_TRUE(s.timer_on);
    EXPECT_EQ(display(s), "5:0");
    ct::tick(s, desk);
    EXPECT_EQ(display(s), "4:59");
}

}  // namespace
