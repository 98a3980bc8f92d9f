// The minutes of the settings dialog.

#include <gtest/gtest.h>

#include <string>

#include "core/settings.h"
#include "tests/support/param_names.h"

namespace {

struct MinutesRow {
    bool running;
    std::string typed;
    bool accepted;
    std::string minutes;  // from "7"
};

class SetMinutes : public testing::TestWithParam<MinutesRow> {};

TEST_P(SetMinutes, TakesTheLeadingNumberOnlyWhileNoTestRuns) {
    ct::RunState s;
    s.minutes = "7";
    s.timer_on = GetParam().running;
    EXPECT_EQ(ct::set_minutes(s, GetParam().typed), GetParam().accepted);
    EXPECT_EQ(s.minutes, GetParam().minutes);
    EXPECT_EQ(s.timer_on, GetParam().running);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SetMinutes,
    testing::Values(MinutesRow{false, "120", true, "120"}, MinutesRow{false, "abc", true, "0"},
                    MinutesRow{false, " 4 5 минут", true, "45"},
                    MinutesRow{false, "1.5", true, "1.5"}, MinutesRow{false, "", true, "0"},
                    MinutesRow{true, "30", false, "7"}),
    [](const auto& info) {
        return (info.param.running ? "WhileRunning_" : "") + ct::test::param_name(info.param.typed);
    });

}  // namespace
