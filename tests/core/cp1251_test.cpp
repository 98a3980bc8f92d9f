// Windows-1251 text under every test file and instructions file, to UTF-8 and back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "tests/support/param_names.h"

namespace {

struct Decoding {
    std::string bytes, utf8;
};

class DecodeCp1251 : public testing::TestWithParam<Decoding> {};

TEST_P(DecodeCp1251, GivesTheUnicodeText) {
    EXPECT_EQ(ct::decode_cp1251(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeCp1251,
                         testing::Values(Decoding{"A1 ", "A1 "}, Decoding{"\xC0\x31\x20", "А1 "},
                                         Decoding{"\xC2\xFF\xE0\xDF", "ВяаЯ"},
                                         Decoding{"\xED\xE5\xF2", "нет"},
                                         Decoding{"\xA8\xB8\xB9", "Ёё№"},
                                         Decoding{"\x88\x96\x97\xAB\xBB", "€–—«»"},
                                         Decoding{"\xA0", "\u00A0"}, Decoding{"\x98", "\uFFFD"},
                                         Decoding{std::string("a\0b", 3), std::string("a\0b", 3)}),
                         [](const auto& info) { return ct::test::param_name(info.param.utf8); });

TEST(EncodeCp1251, EveryDefinedByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(ct::encode_cp1251(ct::decode_cp1251(byte)), byte) << "byte " << b;
    }
}

struct Encoding {
    std::string utf8;
    std::optional<std::string> bytes;
};

class EncodeCp1251 : public testing::TestWithParam<Encoding> {};

TEST_P(EncodeCp1251, GivesBytesOrNothing) {
    EXPECT_EQ(ct::encode_cp1251(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeCp1251,
    testing::Values(Encoding{"", ""}, Encoding{"Вопрос 1)", "\xC2\xEE\xEF\xF0\xEE\xF1 1)"},
                    Encoding{"日本", std::nullopt}, Encoding{"a\u00E9", std::nullopt},
                    Encoding{"\uFFFD", std::nullopt}, Encoding{"\xD0", std::nullopt},
                    Encoding{"\x80", std::nullopt}, Encoding{"\xD0\x41", std::nullopt},
                    Encoding{"\xF0\x9F\x98\x80", std::nullopt}),
    [](const auto& info) { return ct::test::param_name(info.param.utf8); });

// Inputs the fuzzers found.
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
