#include <gtest/gtest.h>

#include "core/workplace.h"
#include "tests/support/param_names.h"

namespace {

struct PatternCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class Patterns : public testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, MatchIgnoringCase) {
    const auto& c = GetParam();
    EXPECT_EQ(ct::matches_pattern(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    FileList, Patterns,
    testing::Values(PatternCase{"*.txt*", "algebra.txt", true},
                    PatternCase{"*.txt*", "physics.txt2", true},  // the pattern's last star
                    PatternCase{"*.txt*", "ALGEBRA.TXT", true},   // written on Windows
                    PatternCase{"*.txt*", "тест.TxT", true}, PatternCase{"*.txt*", ".txt", true},
                    PatternCase{"*.txt*", "a.tx", false}, PatternCase{"*.txt*", "atxt", false},
                    PatternCase{"*.txt*", "notes.text", false},
                    PatternCase{"*.txt*", "a.b.txt.bak", true},
                    PatternCase{"*.jpg*", "Фон.JPG", true},
                    PatternCase{"*.jpg*", "fon.jpeg", false},
                    PatternCase{"*.jpg*", "fon.png", false}, PatternCase{"?.jpg", "a.jpg", true},
                    PatternCase{"?.jpg", "ab.jpg", false},
                    // "?" is one character, whatever its bytes; a broken byte is one too
                    PatternCase{"?.jpg", "ф.jpg", true}, PatternCase{"?.jpg", "Фо.jpg", false},
                    PatternCase{"??.txt", "ЮЯ.txt", true}, PatternCase{"?.jpg", "\xFF.jpg", true}),
    [](const auto& info) {
        return ct::test::param_name(info.param.pattern) + "_" +
               ct::test::param_name(info.param.name);
    });

TEST(FoldedNames, LatinAndCyrillicCapitalsFoldTogether) {
    EXPECT_EQ(ct::folded("ТЕСТ Ёлка ЯA.Txt"), ct::folded("тест ёлка яa.tXT"));
    EXPECT_EQ(ct::folded("ТЕСТ"), "тест");
}

}  // namespace
