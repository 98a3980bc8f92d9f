// Each reader of a bank format: its fixture becomes the questions a teacher would expect with
// every change told, its grammar's mistakes are errors at their place, and line ends do not
// matter.
#include <gtest/gtest.h>

#include "core/question_line.h"
#include "tests/support/temp_folder.h"
#include "tools/banks/aiken_reader.h"
#include "tools/banks/gift_reader.h"
#include "tools/banks/moodle_xml_reader.h"
#include "tools/banks/placing.h"

namespace ct::tool {
namespace {

using Read = bool (*)(std::string_view, const std::string&, Bank&, Report&);

std::string fixture_bytes(const std::string& name) {
    return ct::test::read_file(std::string(CTPREP_FORMAT_FIXTURES) + "/" + name);
}

struct Expected {
    const char* slot;
    std::string text;
    std::vector<std::string> fields;  // part A: options; part B: the accepted answers
    std::string key;                  // part A only
    std::string picture = "нет";
};

struct BankRow {
    const char* name;
    const char* file;
    Read read;
    std::vector<Expected> questions;
    int skipped;
    std::vector<std::string> warnings;  // each a part of some finding
};

const BankRow kBanks[] = {
    {"moodle_xml",
     "bank.xml",
     read_moodle_xml,
     {{"А1",
       "Автомобиль проехал 120 км за 1,5 ч. Какова его средняя скорость?",
       {"60 км/ч", "80 км/ч", "90 км/ч", "180 км/ч"},
       "2"},
      {"А2",
       "По графику укажите верные утверждения: 1) тело разгонялось 2) тело покоилось",
       {"только 1", "1 и 2", "только 2"},
       "12",
       "график.png"},
      {"А3", "Этот вопрос назван ячейкой части В, но он части А.", {"Верно", "Неверно"}, "2"},
      {"А4", "Что на рисунке?", {"квадрат", "круг"}, "1", "old.png"},
      {"А5", "Земля вращается вокруг Солнца.", {"Верно", "Неверно"}, "1"},
      {"В1", "Столица России?", {"москва", "Москва"}, ""},
      {"В2", "Какой путь пройдёт тело за 2 с при скорости 2,5 м/с?", {"5", "5.0", "5,0"}, ""}},
     3,
     {"вопрос №1 «Скорость»: из текста убрана разметка <b>",
      "bank.xml:1:1: предупреждение: не переносятся в тест, в тренажёре их нет: отзывы "
      "(feedback) — у 2 вопросов, перемешивание вариантов — у 1 вопроса",
      "вопрос №2 «График»: частичные баллы вариантов (1 — 50%, 2 — 50%, 3 — -100%)",
      "вопрос №5 «Столица»: ответ «Москва» записан строчными буквами: «москва»",
      "написание «Москва» добавлено ещё одним верным ответом",
      "вопрос №5 «Столица»: ответ «Масква» давал 50%",
      "вопрос №6 «Путь»: переводы строк текста заменены пробелами",
      "вопрос №6 «Путь»: допуск ±0.1 у ответа «5.0»", "вопрос №6 «Путь»: единицы измерения",
      "вопрос №8 «Эссе»: пропущен — это эссе",
      "вопрос №9 «Пары»: пропущен — это вопрос на сопоставление",
      "вопрос №10 «Семь вариантов»: пропущен — в нём 7 вариантов"}},
    {"gift",
     "bank.gift",
     read_gift,
     {{"А1", "Сколько будет 2 + 3?", {"4", "5", "6"}, "2"},
      {"А2", "Какие числа чётные? 1) 4 2) 7 3) 10", {"1", "3", "2"}, "12"},
      {"А3", "Москва стоит на реке _____ — это известно.", {"Неве", "Москве", "Волге"}, "2"},
      {"А7",
       "Знаки ~ = # { } : пишут с обратной чертой; C:\\temp и \\d остаются.",
       {"Верно", "Неверно"},
       "1"},
      {"В1", "Дробь 1:2 равна", {"0.5", "0,5"}, ""},
      {"В2", "Столица Беларуси?", {"минск", "Минск"}, ""},
      {"В3", "Первая строка вторая строка", {"да"}, ""}},
     3,
     {"bank.gift:1:1: предупреждение: не переносятся в тест, в тренажёре их нет: отзывы "
      "(feedback) — у 2 вопросов",
      "вопрос №2 «Чётные»: частичные баллы", "вопрос №4 «Дробь 1:2 равна»: допуск ±0.01",
      "вопрос №5 «Диапазон»: пропущен — в нём числовой диапазон «1..5»",
      "вопрос №6 «Столица»: ответ «Минск» записан строчными",
      "вопрос №8 «Опыт»: пропущен — это эссе",
      "вопрос №9 «Пары»: пропущен — это вопрос на сопоставление",
      "вопрос №10 «Строки»: переводы строк"}},
    {"aiken",
     "bank.aiken",
     read_aiken,
     {{"А1", "Сколько будет 2 + 2?", {"3", "4", "5"}, "2"},
      {"А2", "Столица Франции?", {"Лион", "Париж"}, "2"}},
     0,
     {}},
};

class Banks : public ::testing::TestWithParam<BankRow> {};

TEST_P(Banks, BecomeTheQuestionsOfATest) {
    const BankRow& row = GetParam();
    Bank bank;
    Report report;
    ASSERT_TRUE(row.read(fixture_bytes(row.file), row.file, bank, report))
        << format_text(report.sorted().at(0));
    const Placed placed = place_bank(bank, row.file, report);
    EXPECT_EQ(report.errors(), 0);
    EXPECT_EQ(placed.skipped, row.skipped);
    ASSERT_EQ(placed.source.questions.size(), row.questions.size());
    for (std::size_t i = 0; i < row.questions.size(); ++i) {
        const Expected& e = row.questions[i];
        const Question& q = placed.source.questions[i].question;
        SCOPED_TRACE(e.slot);
        EXPECT_EQ(slot_name(q.slot), e.slot);
        EXPECT_EQ(q.text, e.text);
        std::vector<std::string> fields;
        if (q.part_b()) fields.push_back(q.key);
        for (std::size_t n = q.part_b() ? 1 : 0; n < 6; ++n)
            if (!q.options[n].empty()) fields.push_back(q.options[n]);
        EXPECT_EQ(fields, e.fields);
        if (!q.part_b()) {
            EXPECT_EQ(q.key, e.key);
        }
        EXPECT_EQ(q.picture, e.picture);
    }
    std::string all;
    for (const auto& d : report.sorted()) all += format_text(d) + "\n";
    for (const auto& w : row.warnings)
        EXPECT_NE(all.find(w), std::string::npos) << w << "\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Formats, Banks, ::testing::ValuesIn(kBanks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Banks, PicturesComeWithTheirBytes) {
    Bank bank;
    Report report;
    ASSERT_TRUE(read_moodle_xml(fixture_bytes("bank.xml"), "bank.xml", bank, report));
    const Placed placed = place_bank(bank, "bank.xml", report);
    ASSERT_EQ(placed.pictures.size(), 2u);
    EXPECT_EQ(placed.pictures[0].name, "график.png");
    EXPECT_EQ(placed.pictures[1].name, "old.png");
    for (const auto& p : placed.pictures) EXPECT_TRUE(p.bytes.starts_with("\x89PNG\r\n\x1a\n"));
}

// GIFT and Aiken split their lines by the trainer's rule: a bank saved with CR LF or with lone
// CRs reads as the same questions, with the same findings at the same lines.
TEST(Banks, ReadAlikeWhateverTheirLineEnds) {
    const std::pair<const char*, Read> kFiles[] = {{"bank.gift", read_gift},
                                                   {"bank.aiken", read_aiken}};
    auto read = [](Read reader, const std::string& text, const char* file) {
        Bank bank;
        Report report;
        reader(text, file, bank, report);
        const Placed placed = place_bank(bank, file, report);
        std::string out = format_text(report);
        for (const auto& sq : placed.source.questions) {
            out += sq.question.text + "|" + sq.question.key;
            for (const auto& o : sq.question.options) out += "|" + o;
            out += "\n";
        }
        return out;
    };
    for (const auto& [file, reader] : kFiles) {
        const std::string lf = fixture_bytes(file);
        ASSERT_EQ(lf.find('\r'), std::string::npos) << file;
        const std::string want = read(reader, lf, file);
        for (const char* end : {"\r\n", "\r"}) {
            std::string text;
            for (char c : lf) text += c == '\n' ? std::string(end) : std::string(1, c);
            EXPECT_EQ(read(reader, text, file), want)
                << file << " with " << (end[1] ? "CR LF" : "CR");
        }
    }
}

// A mistake of each format's grammar is one error, at its place.
struct MistakeRow {
    const char* name;
    Read read;
    const char* text;
    int line, column;
    const char* message;
};

const MistakeRow kMistakes[] = {
    {"gift_unclosed_block", read_gift, "ok {=a}\n\nВопрос {=a ~b", 3, 8, "блок ответов не закрыт"},
    {"gift_unclosed_title", read_gift, "::Имя Вопрос {=a}", 1, 1, "название вопроса не закрыто"},
    {"gift_brace_inside", read_gift, "Вопрос {=a { ~b}", 1, 12, "«{» внутри блока"},
    {"gift_second_block", read_gift, "Вопрос {=a} и {=b}", 1, 15, "один блок ответов"},
    {"gift_answer_without_mark", read_gift, "Вопрос {a ~b}", 1, 9,
     "без знака можно записать только один"},
    {"gift_bad_weight", read_gift, "Вопрос {~%много%a ~b}", 1, 10, "вес ответа"},
    {"gift_numerical_word", read_gift, "Вопрос {#пять}", 1, 10, "ответ числового вопроса — число"},
    {"gift_numerical_range", read_gift, "Вопрос {#1..x}", 1, 10, "диапазон"},
    {"aiken_option_first", read_aiken, "A. один\nANSWER: A", 1, 1, "вариант до текста вопроса"},
    {"aiken_letter_out_of_order", read_aiken, "Вопрос\nA. а\nC. в\nANSWER: A", 3, 1,
     "не по порядку"},
    {"aiken_answer_not_an_option", read_aiken, "Вопрос\nA. а\nB. б\nANSWER: D", 4, 1,
     "букву одного из вариантов"},
    {"aiken_no_answer_line", read_aiken, "Вопрос\nA. а\nB. б\n", 1, 1, "не закончен строкой"},
    {"aiken_text_after_options", read_aiken, "Вопрос\nA. а\nещё текст\nANSWER: A", 3, 1,
     "ждали строку «ANSWER"},
};

class Mistakes : public ::testing::TestWithParam<MistakeRow> {};

TEST_P(Mistakes, AreErrorsAtTheirPlace) {
    const MistakeRow& row = GetParam();
    Bank bank;
    Report report;
    EXPECT_FALSE(row.read(row.text, "m", bank, report));
    ASSERT_EQ(report.errors(), 1) << format_text(report);
    const Diagnostic& d = report.items()[0];
    EXPECT_EQ(d.line, row.line);
    EXPECT_EQ(d.column, row.column);
    EXPECT_NE(d.message.find(row.message), std::string::npos) << d.message;
}

INSTANTIATE_TEST_SUITE_P(Formats, Mistakes, ::testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool
