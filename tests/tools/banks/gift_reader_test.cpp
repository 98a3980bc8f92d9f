// GIFT's escapes read and written, its constructs imported or skipped, its categories kept.
#include <gtest/gtest.h>

#include "core/question_line.h"
#include "tools/banks/gift_reader.h"
#include "tools/banks/gift_writer.h"
#include "tools/banks/placing.h"
#include "tools/banks/test_bank.h"

namespace ct::tool {
namespace {

struct EscapeRow {
    const char* name;
    const char* gift;  // the question text as written in the file
    const char* text;  // as the test gets it
};

const EscapeRow kEscapes[] = {
    {"specials", "a \\~ \\= \\# \\{ \\} \\: b", "a ~ = # { } : b"},
    {"backslash_and_brackets", "C:\\\\dir \\[html\\]", "C:\\dir [html]"},
    {"other_backslash_stays", "\\d \\x", "\\d \\x"},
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

// An answer that opens like a weight ("%50%") is written with a weight of its own in front, and
// comes back as the text it was, in either part.
TEST(GiftWeights, AnAnswerLikeAWeightComesBackAsText) {
    for (const bool part_b : {false, true}) {
        SCOPED_TRACE(part_b ? "part B" : "part A");
        Source source;
        SourceQuestion sq;
        sq.question.slot = part_b ? kFirstPartB : 0;
        sq.question.text = "Сколько?";
        sq.question.options = {part_b ? "" : "%50%", "%-100%минус", "%", "", "", ""};
        sq.question.key = part_b ? "%50%" : "1";
        source.questions.push_back(sq);
        Report report;
        const std::string gift =
            write_gift(bank_of_test(source, "t.txt", nullptr, report), "c", "t.txt", report);
        Bank bank;
        ASSERT_TRUE(read_gift(gift, "e.gift", bank, report)) << gift;
        const Placed placed = place_bank(bank, "e.gift", report);
        ASSERT_EQ(placed.source.questions.size(), 1u) << gift;
        EXPECT_EQ(placed.source.questions[0].question.options, sq.question.options) << gift;
        EXPECT_EQ(placed.source.questions[0].question.key, sq.question.key) << gift;
        EXPECT_EQ(report.warnings(), 0) << format_text(report);
    }
}

// Every construct of the format: imported as the question a test can hold, or skipped with a
// warning at the question that names the construct and why a test has none.
struct ConstructRow {
    const char* name;
    const char* gift;
    const char* slot;                 // where it lands; "" when it is skipped
    std::vector<std::string> fields;  // part A: options; part B: the accepted answers
    const char* finding;              // part of a finding at line 1, or ""
};

const ConstructRow kConstructs[] = {
    {"choice", "Столица? {=Москва ~Казань}", "А1", {"Москва", "Казань"}, ""},
    {"missing_word", "Москва {=стоит ~лежит} на реке.", "А1", {"стоит", "лежит"}, ""},
    {"several_right", "Чётные? {~%50%2 ~%50%4 ~%-100%3}", "А1", {"2", "4", "3"}, "частичные баллы"},
    {"true_false", "Земля круглая. {TRUE}", "А1", {"Верно", "Неверно"}, ""},
    {"true_false_with_feedbacks",
     "Земля плоская. {F#нет#да}",
     "А1",
     {"Верно", "Неверно"},
     "отзывы (feedback) — у 1 вопроса"},
    {"short_answers", "Два плюс два? {=четыре =4}", "В1", {"четыре", "4"}, ""},
    {"one_short_answer_without_mark", "Как пишется число 1? {один}", "В1", {"один"}, ""},
    {"one_short_answer_with_feedback",
     "Кто написал «Онегина»? {Пушкин#верно}",
     "В1",
     {"пушкин", "Пушкин"},
     "«Пушкин» добавлено ещё одним верным ответом"},
    {"answer_with_its_format",
     "Выделено? {=[html]<b>да</b> ~нет}",
     "А1",
     {"да", "нет"},
     "убрана разметка <b>"},
    {"general_feedback",
     "Столица? {=Москва ~Казань ####Москва — столица.}",
     "А1",
     {"Москва", "Казань"},
     "отзывы (feedback) — у 1 вопроса"},
    {"numerical", "Сколько? {#5}", "В1", {"5"}, ""},
    {"numerical_tolerance", "Пи? {#3.14:0.01}", "В1", {"3.14", "3,14"}, "допуск ±0.01"},
    {"numerical_list_with_a_wrong_one",
     "Год? {#=1812 ~1813#почти}",
     "В1",
     {"1812"},
     "отзывы (feedback) — у 1 вопроса"},
    {"numerical_point_range", "Число? {#2..2}", "В1", {"2"}, ""},
    {"numerical_range", "Число от 1 до 5? {#1..5}", "", {}, "числовой диапазон «1..5»"},
    {"essay", "Опишите опыт. {}", "", {}, "это эссе"},
    {"matching",
     "Пары. {=кошка -> мяу =собака -> гав =корова -> му}",
     "",
     {},
     "это вопрос на сопоставление"},
    {"description", "Дальше вопросы по физике.", "", {}, "это описание, а не вопрос"},
    {"title_names_the_slot", "::В3::Как пишется число 2? {=два}", "В3", {"два"}, ""},
    {"text_format", "[markdown]Столица? {=Москва ~Казань}", "А1", {"Москва", "Казань"}, ""},
    {"markdown_marks_are_seen",
     "[markdown]**Столица**? {=Москва ~Казань}",
     "А1",
     {"Москва", "Казань"},
     "разметка Markdown текста перенесена как есть, и её знаки"},
    {"markdown_answer",
     "Столица? {=[markdown]_Москва_ ~Казань}",
     "А1",
     {"_Москва_", "Казань"},
     "разметка Markdown ответа перенесена как есть"},
    {"tags_in_a_comment",
     "// [tag:география] [id:7]\nСтолица? {=Москва ~Казань}",
     "А1",
     {"Москва", "Казань"},
     "метки (tags) — у 1 вопроса"},
};

class GiftConstructs : public ::testing::TestWithParam<ConstructRow> {};

TEST_P(GiftConstructs, AreImportedOrSkippedWithTheReason) {
    const ConstructRow& row = GetParam();
    Bank bank;
    Report report;
    ASSERT_TRUE(read_gift(row.gift, "c.gift", bank, report));
    const Placed placed = place_bank(bank, "c.gift", report);
    std::string all;
    for (const auto& d : report.sorted()) all += format_text(d) + "\n";
    if (std::string(row.slot).empty()) {
        EXPECT_TRUE(placed.source.questions.empty());
        EXPECT_EQ(placed.skipped, 1);
        EXPECT_NE(all.find("c.gift:1:1: предупреждение: вопрос №1 «"), std::string::npos) << all;
    } else {
        ASSERT_EQ(placed.source.questions.size(), 1u) << all;
        const Question& q = placed.source.questions[0].question;
        EXPECT_EQ(slot_name(q.slot), row.slot);
        std::vector<std::string> fields;
        if (q.part_b()) fields.push_back(q.key);
        for (std::size_t n = q.part_b() ? 1 : 0; n < 6; ++n)
            if (!q.options[n].empty()) fields.push_back(q.options[n]);
        EXPECT_EQ(fields, row.fields);
    }
    EXPECT_NE(all.find(row.finding), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Formats, GiftConstructs, ::testing::ValuesIn(kConstructs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GiftCategories, NameAndCategoryBecomeTheQuestionsComment) {
    Bank bank;
    Report report;
    ASSERT_TRUE(
        read_gift("$CATEGORY: $course$/top/Физика\n\n::Скорость::Вопрос {=a ~b}\n\n"
                  "Без названия {=c ~d}",
                  "c.gift", bank, report));
    const Placed placed = place_bank(bank, "c.gift", report);
    ASSERT_EQ(placed.source.questions.size(), 2u);
    EXPECT_EQ(placed.source.questions[0].note,
              "в банке: «Скорость»; категория: «$course$/top/Физика»");
    EXPECT_EQ(placed.source.questions[1].note, "категория: «$course$/top/Физика»");
}

}  // namespace
}  // namespace ct::tool
