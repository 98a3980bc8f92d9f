// The fixed columns of a question line: fields, slot captions and the question text.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/cp1251.h"
#include "core/question_line.h"
#include "tests/support/fixtures.h"
#include "tests/support/param_names.h"

namespace {

using ct::test::cp;
using ct::test::put_at;

// A 950-column line whose every field is filled with a letter of its own, cut to `length`.
std::string full_line(std::size_t length) {
    std::string line = "#" + cp("А1 ") + "#" + std::string(494, 'q');
    for (char c = 'a'; c <= 'f'; ++c) line += std::string(50, c);
    line += std::string(50, 'k') + std::string(50, 'p') + std::string(51, 'z');
    return line.substr(0, length);
}

struct ShortLine {
    std::size_t length, label, text, option1, option6, key, picture;
};

class FieldsOfAShortLine : public testing::TestWithParam<ShortLine> {};

TEST_P(FieldsOfAShortLine, AreCutWhereTheLineEnds) {
    const auto& row = GetParam();
    const std::string line = full_line(row.length);
    EXPECT_EQ(ct::label_field(line).size(), row.label);
    EXPECT_EQ(ct::field(line, ct::kTextColumn, 494).size(), row.text);
    EXPECT_EQ(ct::option_field(line, 0), std::string(row.option1, 'a'));
    EXPECT_EQ(ct::option_field(line, 5), std::string(row.option6, 'f'));
    EXPECT_EQ(ct::key_field(line), std::string(row.key, 'k'));
    EXPECT_EQ(ct::picture_field(line), std::string(row.picture, 'p'));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, FieldsOfAShortLine,
    testing::Values(ShortLine{0, 0, 0, 0, 0, 0, 0}, ShortLine{1, 0, 0, 0, 0, 0, 0},
                    ShortLine{2, 1, 0, 0, 0, 0, 0}, ShortLine{4, 3, 0, 0, 0, 0, 0},
                    ShortLine{6, 3, 1, 0, 0, 0, 0}, ShortLine{499, 3, 494, 0, 0, 0, 0},
                    ShortLine{500, 3, 494, 1, 0, 0, 0}, ShortLine{799, 3, 494, 50, 50, 0, 0},
                    ShortLine{800, 3, 494, 50, 50, 1, 0}, ShortLine{849, 3, 494, 50, 50, 50, 0},
                    ShortLine{850, 3, 494, 50, 50, 50, 1}, ShortLine{852, 3, 494, 50, 50, 50, 3},
                    ShortLine{899, 3, 494, 50, 50, 50, 50}, ShortLine{900, 3, 494, 50, 50, 50, 50}),
    [](const auto& info) { return "Length" + std::to_string(info.param.length); });

TEST(QuestionLineBuilder, MatchesTheWorkedExample) {
    const std::string line = ct::test::question_line(
        {.label = "А2 ", .text = "Верно ли", .options = {"1", "2", "3", "4", "", ""}, .key = "24"});
    EXPECT_EQ(line.size(), 852u);
    EXPECT_EQ(ct::label_field(line), cp("А2 "));
    EXPECT_EQ(ct::option_field(line, 3), "4" + std::string(49, ' '));
    EXPECT_EQ(ct::option_field(line, 4), std::string(50, ' '));
    EXPECT_EQ(ct::key_field(line), "24" + std::string(48, ' '));
    EXPECT_EQ(ct::picture_field(line), ct::kNoPicture);
}

struct CaptionRow {
    int slot;
    std::string caption;
};

class SlotCaption : public testing::TestWithParam<CaptionRow> {};

TEST_P(SlotCaption, IsCyrillicWithTheBlankOfOneDigit) {
    EXPECT_EQ(ct::caption_text(GetParam().slot), GetParam().caption);
    EXPECT_EQ(ct::caption_bytes(GetParam().slot), cp(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotCaption,
                         testing::Values(CaptionRow{0, "А1 "}, CaptionRow{8, "А9 "},
                                         CaptionRow{9, "А10"}, CaptionRow{29, "А30"},
                                         CaptionRow{59, "А60"}, CaptionRow{60, "В1 "},
                                         CaptionRow{68, "В9 "}, CaptionRow{69, "В10"},
                                         CaptionRow{-1, ""}, CaptionRow{70, ""}),
                         [](const auto& info) {
                             return "Slot" + ct::test::param_name(std::to_string(info.param.slot));
                         });

TEST(SlotCaption, EveryCaptionLeadsBackToItsSlot) {
    std::set<std::string_view> seen;
    for (int slot = 0; slot < ct::kSlotCount; ++slot) {
        EXPECT_EQ(ct::slot_of_label(ct::caption_bytes(slot)), slot);
        seen.insert(ct::caption_bytes(slot));
    }
    EXPECT_EQ(seen.size(), 70u);
}

struct LabelRow {
    std::string label;  // Windows-1251 bytes
    int slot;
};

class SlotOfLabel : public testing::TestWithParam<LabelRow> {};

TEST_P(SlotOfLabel, MatchesOnlyTheExactCaption) {
    EXPECT_EQ(ct::slot_of_label(GetParam().label), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, SlotOfLabel,
    testing::Values(LabelRow{cp("А1 "), 0}, LabelRow{cp("А10"), 9}, LabelRow{cp("А60"), 59},
                    LabelRow{cp("В1 "), 60}, LabelRow{cp("В10"), 69},
                    LabelRow{"A1 ", -1},      // Latin A
                    LabelRow{cp("В1"), -1},   // a line of three characters
                    LabelRow{cp("А1В"), -1},  // no blank: the question text follows at once
                    LabelRow{cp("а1 "), -1},  // lower case
                    LabelRow{cp("А01"), -1}, LabelRow{cp("А61"), -1}, LabelRow{cp("В11"), -1},
                    LabelRow{cp(" А1"), -1}, LabelRow{"", -1}),
    [](const auto& info) {
        return ct::test::param_name(ct::decode_cp1251(info.param.label)) + "_slot_" +
               ct::test::param_name(std::to_string(info.param.slot));
    });

TEST(LabelField, IsColumnsTwoToFour) {
    EXPECT_EQ(ct::slot_of_label(ct::label_field(cp(" А7 Вопрос"))), 6);
    EXPECT_EQ(ct::slot_of_label(ct::label_field(cp("А7 Вопрос"))), -1);
    EXPECT_EQ(ct::slot_of_label(ct::label_field(cp(" А1Вопрос"))), -1);
}

struct TextRow {
    std::string name;
    std::string line;     // Windows-1251 bytes
    std::string display;  // UTF-8
};
void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }

class QuestionText : public testing::TestWithParam<TextRow> {};

TEST_P(QuestionText, BreaksBeforeNumberedItems) {
    EXPECT_EQ(ct::decode_cp1251(ct::question_text(GetParam().line)), GetParam().display);
}

const std::string kBlanks493(493, ' ');

INSTANTIATE_TEST_SUITE_P(
    Texts, QuestionText,
    testing::Values(TextRow{"DigitsOneToSix", put_at("", 6, cp("Что верно? 1)а 2)б 6)в")),
                            "Что верно? \r\n1)а \r\n2)б \r\n6)в"},
                    TextRow{"FirstColumnStartsWithABreak", put_at("", 6, "1)x"), "\r\n1)x"},
                    TextRow{"ZeroAndSevenToNine", put_at("", 6, "0)7)8)9)"), "0)7)8)9)"},
                    TextRow{"OnlyADirectParenthesis", put_at("", 6, "1 ) 2a 3("), "1 ) 2a 3("},
                    TextRow{"OnlyTheDigitBeforeIt", put_at("", 6, "12)"), "1\r\n2)"},
                    TextRow{"ColumnFiveIsNotText", put_at(put_at("", 5, "1"), 6, ")"), ")"},
                    TextRow{"Column499LooksAt500", put_at(put_at("", 499, "4"), 500, ")"),
                            kBlanks493 + "\r\n4"},
                    TextRow{"Column499WithoutParenthesis", put_at(put_at("", 499, "4"), 500, "x"),
                            kBlanks493 + "4"},
                    TextRow{"EndsAtColumn499",
                            put_at(ct::test::question_line({.text = "abc", .options = {"опция"}}),
                                   6, "z"),
                            "zbc" + std::string(491, ' ')},
                    TextRow{"ShortLine", "x", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
