// The nearest Windows-1251 forms of the characters imported questions bring.

#include "tools/check/near_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/utf8.h"
#include "tests/support/param_names.h"

namespace {

struct Near {
    std::string from;  // one character, UTF-8
    std::string to;
};

class NearForm : public testing::TestWithParam<Near> {};

TEST_P(NearForm, IsTheFormAStudentReads) {
    std::size_t i = 0;
    const auto c = ct::next_code_point(GetParam().from, i);
    ASSERT_TRUE(c && i == GetParam().from.size()) << "one character per row";
    EXPECT_EQ(ct::tool::near_form(*c), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NearForm,
    testing::Values(
        // Letters of European names.
        Near{"é", "e"}, Near{"ô", "o"}, Near{"ó", "o"}, Near{"á", "a"}, Near{"ñ", "n"},
        Near{"ü", "u"}, Near{"Ü", "U"}, Near{"ç", "c"}, Near{"ø", "o"}, Near{"ß", "ss"},
        Near{"Æ", "AE"}, Near{"œ", "oe"}, Near{"ł", "l"}, Near{"Š", "S"}, Near{"ž", "z"},
        Near{"ő", "o"}, Near{"ș", "s"},
        // Units and formulas.
        Near{"²", "^2"}, Near{"³", "^3"}, Near{"⁻", "^-"}, Near{"₂", "2"}, Near{"½", "1/2"},
        Near{"⅓", "1/3"}, Near{"℃", "°C"}, Near{"\u2126", "Ом"}, Near{"Ⅻ", "XII"},
        // Signs.
        Near{"−", "-"}, Near{"×", "·"}, Near{"÷", ":"}, Near{"⋅", "·"}, Near{"≤", "<="},
        Near{"≥", ">="}, Near{"≠", "!="}, Near{"→", "->"}, Near{"⇒", "=>"}, Near{"‐", "-"},
        Near{"′", "'"}, Near{"″", "\""},
        // Blanks and invisible marks: the code page has the first two, and a student types
        // neither.
        Near{"\u00A0", " "}, Near{"\u00AD", ""}, Near{"\u2009", " "}, Near{"\u202F", " "},
        Near{"\u2003", " "}, Near{"\u200B", ""}, Near{"\uFEFF", ""},
        // Ligatures of text copied from a PDF.
        Near{"ﬁ", "fi"}),
    [](const auto& info) { return ct::test::param_name(info.param.from); });

TEST(NearForm, NoneForWhatHasNoFairOne) {
    for (const char32_t c : {U'λ', U'Ω', U'π', U'√', U'∞', U'≈', U'中', U'😀', U'Ә'})
        EXPECT_FALSE(ct::tool::near_form(c)) << static_cast<unsigned>(c);
}

TEST(NearForm, EveryFormIsWindows1251AndReplacesOnlyWhatMisbehaves) {
    for (char32_t c = 0x80; c < 0x30000; ++c) {
        const auto form = ct::tool::near_form(c);
        if (!form) continue;
        EXPECT_TRUE(ct::encode_cp1251(*form)) << static_cast<unsigned>(c);
        if (c != U'\u00A0' && c != U'\u00AD') {
            EXPECT_FALSE(ct::has_cp1251_byte(c)) << static_cast<unsigned>(c);
        }
        EXPECT_FALSE(ct::tool::word_for(c)) << "a sign has a near form or a word, never both";
    }
    for (char32_t c = 0x80; c < 0x30000; ++c) {
        const auto word = ct::tool::word_for(c);
        if (word) {
            EXPECT_TRUE(ct::encode_cp1251(*word)) << static_cast<unsigned>(c);
        }
    }
}

TEST(WordFor, NamesGreekLettersAndMathematicalSigns) {
    EXPECT_EQ(ct::tool::word_for(U'λ'), "лямбда");
    EXPECT_EQ(ct::tool::word_for(U'Δ'), "дельта");
    EXPECT_EQ(ct::tool::word_for(U'ς'), "сигма");
    EXPECT_EQ(ct::tool::word_for(U'√'), "корень");
    EXPECT_EQ(ct::tool::word_for(U'∞'), "бесконечность");
    EXPECT_FALSE(ct::tool::word_for(U'😀'));
}

struct Sentence {
    std::string utf8;
    std::string text;
    std::vector<ct::tool::NearReplacement> replaced;
    std::vector<char32_t> lacking;
};

class ToNearForms : public testing::TestWithParam<Sentence> {};

TEST_P(ToNearForms, ReplacesListsAndKeepsWhatIsLacking) {
    const ct::tool::NearText got = ct::tool::to_near_forms(GetParam().utf8);
    EXPECT_EQ(got.text, GetParam().text);
    EXPECT_EQ(got.replaced, GetParam().replaced);
    EXPECT_EQ(got.lacking, GetParam().lacking);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToNearForms,
    testing::Values(
        Sentence{"Ускорение 9,8 м/с²", "Ускорение 9,8 м/с^2", {{"²", "^2"}}, {}},
        // Each replacement is listed once, in the order of first appearance.
        Sentence{"Рене́ Декарт и Blaise Pascal: x ≤ 2 ≤ y, Décartes",
                 "Рене Декарт и Blaise Pascal: x <= 2 <= y, Decartes",
                 {{"\u0301", ""}, {"≤", "<="}, {"é", "e"}},
                 {}},
        Sentence{"5\u00A0000\u2009км", "5 000 км", {{"\u00A0", " "}, {"\u2009", " "}}, {}},
        // A letter and its combining mark that the code page has precomposed.
        Sentence{"е\u0308лка, И\u0306ошкар-Ола",
                 "ёлка, Йошкар-Ола",
                 {{"е\u0308", "ё"}, {"И\u0306", "Й"}},
                 {}},
        // Greek, CJK and emoji stay as they are, each named once.
        Sentence{"λ = c/ν, λ ≈ 500 нм 😀", "λ = c/ν, λ ≈ 500 нм 😀", {}, {U'λ', U'ν', U'≈', U'😀'}},
        Sentence{"漢字 − 2", "漢字 - 2", {{"−", "-"}}, {U'漢', U'字'}},
        Sentence{"Чистый текст «Ёж» №5 — 10 °C ±1", "Чистый текст «Ёж» №5 — 10 °C ±1", {}, {}},
        // Broken UTF-8 is no character to keep.
        Sentence{"a\xFF"
                 "b",
                 "a\uFFFD"
                 "b",
                 {},
                 {U'\uFFFD'}},
        Sentence{"", "", {}, {}}),
    [](const auto& info) { return "text_" + std::to_string(info.index); });

}  // namespace
