// The one UTF-8 rule: which sequences are characters, and how text is counted and cut.
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace {

struct Sequence {
    const char* name;
    std::string bytes;
    std::size_t broken_at;  // npos: all UTF-8
};

const Sequence kSequences[] = {
    {"ascii", "abc", std::string::npos},
    {"cyrillic", "Ёж", std::string::npos},
    {"three_bytes", "a€", std::string::npos},
    {"four_bytes", "\xF0\x9F\x98\x80", std::string::npos},
    {"highest", "\xF4\x8F\xBF\xBF", std::string::npos},
    {"overlong_two", "a\xC0\xAF", 1},
    {"overlong_three", "\xE0\x80\xAF", 0},
    {"overlong_four", "\xF0\x80\x80\xAF", 0},
    {"surrogate", "ok\xED\xA0\x80", 2},
    {"beyond_unicode", "\xF4\x90\x80\x80", 0},
    {"lead_f5", "\xF5\x80\x80\x80", 0},
    {"lone_continuation", "a\x80", 1},
    {"cut_short", "Ж\xD0", 2},
    {"lead_then_ascii",
     "\xD0"
     "a",
     0},
};

class Utf8Rule : public ::testing::TestWithParam<Sequence> {};

TEST_P(Utf8Rule, FindsTheFirstBrokenSequence) {
    const Sequence& s = GetParam();
    EXPECT_EQ(ct::first_broken_utf8(s.bytes), s.broken_at);
    EXPECT_EQ(ct::is_utf8(s.bytes), s.broken_at == std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Core, Utf8Rule, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, DecodesWhatItEncodes) {
    for (const char32_t c : {U'a', U'Ж', U'€', U'\U0001F600', U'\U0010FFFF'}) {
        std::string bytes;
        ct::append_utf8(bytes, c);
        std::size_t i = 0;
        EXPECT_EQ(ct::next_code_point(bytes, i), c);
        EXPECT_EQ(i, bytes.size());
    }
}

TEST(Utf8, CountsAndCutsByCharacter) {
    const std::string text = "аб€x";  // 2 + 2 + 3 + 1 bytes
    EXPECT_EQ(ct::utf8_length(text), 4u);
    EXPECT_EQ(ct::first_characters(text, 2), "аб…");
    EXPECT_EQ(ct::first_characters(text, 4), text);
    EXPECT_EQ(ct::character_end(text, 4), 7u);
}

TEST(Utf8Length, CountsCharactersNotBytes) {
    EXPECT_EQ(ct::utf8_length(""), 0u);
    EXPECT_EQ(ct::utf8_length("А1 "), 3u);
    EXPECT_EQ(ct::utf8_length("ответ€"), 6u);
}

TEST(Utf8, PlacesAByteByLineAndCharacter) {
    const std::string text = "аб\nв\xC0\xAF";
    const ct::TextPlace at = ct::place_of_byte(text, ct::first_broken_utf8(text));
    EXPECT_EQ(at.line, 2);
    EXPECT_EQ(at.column, 2);
}

}  // namespace
