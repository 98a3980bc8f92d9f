// GIFT's escapes read and written, and its mistakes found where they are.
#include <gtest/gtest.h>

#include "bank_formats.h"
#include "placing.h"
#include "test_bank.h"

namespace ct::tool {
namespace {

struct EscapeRow {
    const char* name;
    const char* gift;  // the question text as written in the file
    const char* text;  // as the test gets it
};

const EscapeRow kEscapes[] = {
    {"specials", "a \\~ \\= \\# \\{ \\} \\: b", "a ~ = # { } : b"},
    {"other_backslash_stays", "C:\\\\dir \\d \\x", "C:\\\\dir \\d \\x"},
    {"backslash_at_the_end", "a \\", "a \\"},
    {"new_line", "a\\nb", "a b"},
    {"new_line_before_item", "выберите:\\n1) а\\n2) б", "выберите: 1) а 2) б"},
};

class GiftEscapes : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(GiftEscapes, ReadAsTheCharacters) {
    Bank bank;
    Report report;
    ASSERT_TRUE(read_gift(std::string(GetParam().gift) + " {=да}", "e.gift", bank, report));
    ASSERT_EQ(bank.questions.size(), 1u);
    EXPECT_EQ(bank.questions[0].text, GetParam().text);
}

TEST_P(GiftEscapes, WrittenAndReadBackTheSame) {
    Source source;
    SourceQuestion sq;
    sq.question.slot = 0;
    sq.question.text = GetParam().text;
    sq.question.options = {GetParam().text, "{=}", "", "", "", ""};
    sq.question.key = "1";
    source.questions.push_back(sq);
    Report report;
    const std::string gift =
        write_gift(bank_of_test(source, "t.txt", nullptr, report), "c", "t.txt", report);
    Bank bank;
    ASSERT_TRUE(read_gift(gift, "e.gift", bank, report)) << gift;
    const Placed placed = place_bank(bank, "e.gift", report);
    ASSERT_EQ(placed.source.questions.size(), 1u) << gift;
    EXPECT_EQ(placed.source.questions[0].question.text, sq.question.text) << gift;
    EXPECT_EQ(placed.source.questions[0].question.options, sq.question.options) << gift;
}

INSTANTIATE_TEST_SUITE_P(Formats, GiftEscapes, ::testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.name); });

struct MistakeRow {
    const char* name;
    const char* gift;
    int line, column;
    const char* message;
};

const MistakeRow kMistakes[] = {
    {"unclosed_block", "ok {=a}\n\nВопрос {=a ~b", 3, 8, "блок ответов не закрыт"},
    {"unclosed_title", "::Имя Вопрос {=a}", 1, 1, "название вопроса не закрыто"},
    {"brace_inside", "Вопрос {=a { ~b}", 1, 12, "«{» внутри блока"},
    {"second_block", "Вопрос {=a} и {=b}", 1, 15, "один блок ответов"},
    {"answer_without_mark", "Вопрос {a ~b}", 1, 9, "начинается с «=»"},
    {"bad_weight", "Вопрос {~%много%a ~b}", 1, 10, "вес ответа"},
    {"numerical_word", "Вопрос {#пять}", 1, 10, "ответ числового вопроса — число"},
    {"numerical_range", "Вопрос {#1..x}", 1, 10, "диапазон"},
};

class GiftMistakes : public ::testing::TestWithParam<MistakeRow> {};

TEST_P(GiftMistakes, AreErrorsAtTheirPlace) {
    const MistakeRow& row = GetParam();
    Bank bank;
    Report report;
    EXPECT_FALSE(read_gift(row.gift, "m.gift", bank, report));
    ASSERT_EQ(report.errors(), 1);
    const Diagnostic& d = report.items()[0];
    EXPECT_EQ(d.line, row.line);
    EXPECT_EQ(d.column, row.column);
    EXPECT_NE(d.message.find(row.message), std::string::npos) << d.message;
}

INSTANTIATE_TEST_SUITE_P(Formats, GiftMistakes, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

const MistakeRow kAikenMistakes[] = {
    {"option_first", "A. один\nANSWER: A", 1, 1, "вариант до текста вопроса"},
    {"letter_out_of_order", "Вопрос\nA. а\nC. в\nANSWER: A", 3, 1, "не по порядку"},
    {"answer_not_an_option", "Вопрос\nA. а\nB. б\nANSWER: D", 4, 1, "букву одного из вариантов"},
    {"no_answer_line", "Вопрос\nA. а\nB. б\n", 1, 1, "не закончен строкой"},
    {"text_after_options", "Вопрос\nA. а\nещё текст\nANSWER: A", 3, 1, "ждали строку «ANSWER"},
};

class AikenMistakes : public ::testing::TestWithParam<MistakeRow> {};

TEST_P(AikenMistakes, AreErrorsAtTheirLine) {
    const MistakeRow& row = GetParam();
    Bank bank;
    Report report;
    EXPECT_FALSE(read_aiken(row.gift, "m.txt", bank, report));
    ASSERT_EQ(report.errors(), 1) << format_text(report.items().back());
    EXPECT_EQ(report.items()[0].line, row.line);
    EXPECT_NE(report.items()[0].message.find(row.message), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Formats, AikenMistakes, ::testing::ValuesIn(kAikenMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool
