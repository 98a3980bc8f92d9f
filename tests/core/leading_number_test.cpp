// The leading number of a counter, minutes or seconds text, and the value written back.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "core/leading_number.h"
#include "tests/support/param_names.h"

namespace {

struct NumberRow {
    std::string text;
    double value;
    std::string written;  // decimal_text(value)
};

class LeadingNumber : public testing::TestWithParam<NumberRow> {};

TEST_P(LeadingNumber, ReadsAndWritesBack) {
    const double value = ct::leading_number(GetParam().text);
    EXPECT_DOUBLE_EQ(value, GetParam().value);
    EXPECT_EQ(ct::decimal_text(value), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumber,
    testing::Values(
        NumberRow{"", 0, "0"}, NumberRow{"0", 0, "0"}, NumberRow{"120", 120, "120"},
        NumberRow{"59", 59, "59"}, NumberRow{"  120", 120, "120"}, NumberRow{"1 2 3", 123, "123"},
        NumberRow{"\t1\n2 ", 12, "12"}, NumberRow{"1\r2", 1, "1"},  // CR is not skipped
        NumberRow{"+5", 5, "5"}, NumberRow{"-5", -5, "-5"}, NumberRow{"- 5", -5, "-5"},
        NumberRow{"-0", 0, "0"}, NumberRow{"--5", 0, "0"}, NumberRow{"+-5", 0, "0"},
        NumberRow{"-", 0, "0"}, NumberRow{".5", 0.5, "0.5"}, NumberRow{"-.5", -0.5, "-0.5"},
        NumberRow{"1.", 1, "1"}, NumberRow{".", 0, "0"}, NumberRow{"1.2.3", 1.2, "1.2"},
        NumberRow{"1.5", 1.5, "1.5"}, NumberRow{"1,5", 1, "1"}, NumberRow{"1e3", 1000, "1000"},
        NumberRow{"1E+2", 100, "100"}, NumberRow{"25e-1", 2.5, "2.5"}, NumberRow{"1D2", 100, "100"},
        NumberRow{"5d-1", 0.5, "0.5"}, NumberRow{"1e", 1, "1"}, NumberRow{"1e+", 1, "1"},
        NumberRow{"1 e 2", 100, "100"}, NumberRow{"e5", 0, "0"}, NumberRow{"&H1F", 31, "31"},
        NumberRow{"&hff", 255, "255"}, NumberRow{" & H 1 0", 16, "16"}, NumberRow{"&O17", 15, "15"},
        NumberRow{"&o8", 0, "0"}, NumberRow{"&H", 0, "0"}, NumberRow{"&X1", 0, "0"},
        NumberRow{"abc", 0, "0"}, NumberRow{"12abc", 12, "12"}, NumberRow{"3 минуты", 3, "3"},
        NumberRow{"минут 3", 0, "0"}, NumberRow{"0.1", 0.1, "0.1"},
        NumberRow{"1000000", 1e6, "1000000"}),
    [](const auto& info) { return ct::test::param_name(info.param.text); });

TEST(DecimalText, HasNoRoundingNoise) {
    EXPECT_EQ(ct::decimal_text(0.1 + 0.2), "0.3");
    EXPECT_EQ(ct::decimal_text(1.5 - 1), "0.5");
    EXPECT_EQ(ct::decimal_text(-0.0), "0");
}

// The number rule is the program's own, not the desktop's: a Russian desktop's decimal comma
// must neither be read nor written.
TEST(DecimalText, UsesAPeriodUnderACommaLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The Russian locale as Linux and as Windows name it.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "Russian_Russia.1251"))
        GTEST_SKIP() << "no Russian locale here";
    const double half = ct::leading_number("1.5");
    const double comma = ct::leading_number("1,5");
    const std::string written = ct::decimal_text(-0.5);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_DOUBLE_EQ(half, 1.5);
    EXPECT_DOUBLE_EQ(comma, 1);
    EXPECT_EQ(written, "-0.5");
}

// Inputs the fuzzers found, each read and written back as it is now.
struct NumberRegression {
    const char* name;
    std::string text;
    double value;
};

class FuzzNumber : public testing::TestWithParam<NumberRegression> {};

TEST_P(FuzzNumber, ReadsAndWritesBackStably) {
    const auto& row = GetParam();
    const double value = ct::leading_number(row.text);
    EXPECT_EQ(value, row.value);
    const std::string written = ct::decimal_text(value);
    EXPECT_EQ(written.find_first_not_of("0123456789+-.e"), std::string::npos) << written;
    EXPECT_EQ(ct::decimal_text(ct::leading_number(written)), written);
}

INSTANTIATE_TEST_SUITE_P(
    Found, FuzzNumber,
    testing::Values(
        // An overflowing time line was written back as "inf", which reads 0.
        NumberRegression{"Overflow", "1e400", HUGE_VAL},
        NumberRegression{"NegativeOverflow", "-1" + std::string(400, '0'), -HUGE_VAL},
        NumberRegression{"HexOverflow", "&H" + std::string(300, 'F'), HUGE_VAL},
        // A fraction too small for a double, written without an exponent, read as infinity.
        NumberRegression{"UnderflowWithoutExponent", "0." + std::string(400, '0') + "1", 0.0},
        NumberRegression{"NegativeUnderflow", "-." + std::string(400, '0') + "7", 0.0},
        NumberRegression{"UnderflowDespitePositiveExponent",
                         "0." + std::string(500, '0') + "1e+100", 0.0},
        NumberRegression{"OverflowDespiteNegativeExponent", "1" + std::string(500, '0') + "e-100",
                         HUGE_VAL},
        NumberRegression{"SmallButInRange", "0." + std::string(300, '0') + "1", 1e-301}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
