// Inputs the fuzzers found, each with the behaviour it now has.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cp1251.h"
#include "leading_number.h"

namespace {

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

struct Cp1251Regression {
    const char* name;
    std::string utf8;
};

class FuzzCp1251 : public testing::TestWithParam<Cp1251Regression> {};

// Overlong UTF-8 spells a character with more bytes than it needs; it was encoded as that
// character, so decoding the bytes back did not give the text that was encoded.
TEST_P(FuzzCp1251, RefusesOverlongUtf8) {
    EXPECT_FALSE(ct::encode_cp1251(GetParam().utf8).has_value());
}

INSTANTIATE_TEST_SUITE_P(Found, FuzzCp1251,
                         testing::Values(Cp1251Regression{"TwoBytesForDigit", "\xC0\xB0"},
                                         Cp1251Regression{"TwoBytesForLetter", "x\xC1\x81"},
                                         Cp1251Regression{"ThreeBytesForDigit", "\xE0\x80\xB0"},
                                         Cp1251Regression{"ThreeBytesForCyrillic", "\xE0\x90\x90"},
                                         Cp1251Regression{"FourBytesForLetter",
                                                          "\xF0\x80\x81\x81"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FuzzCp1251, ShortestFormsStillEncode) {
    EXPECT_EQ(ct::encode_cp1251("0\xD0\x90\xE2\x84\x96"), std::string("0\xC0\xB9"));
}

}  // namespace
