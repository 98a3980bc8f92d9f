// Small banks that show one rule of giving questions their slots each.
#include <gtest/gtest.h>

#include "core/question_line.h"
#include "tools/banks/gift_reader.h"
#include "tools/banks/moodle_xml_reader.h"
#include "tools/banks/placing.h"

namespace ct::tool {
namespace {

std::string many(const std::string& block, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "::q" + std::to_string(i + 1) + ":: " + block + "\n\n";
    return out;
}

struct PlaceRow {
    const char* name;
    std::string gift;
    int part_a, part_b, skipped;
    std::string finding;  // part of a finding that must be there; empty: no finding at all
};

const PlaceRow kPlaces[] = {
    {"sixty_one_in_part_a", many("Вопрос? {=да ~нет}", 61), 60, 0, 1,
     "вопрос №61 «q61»: пропущен — в части А теста уже 60 вопросов"},
    {"eleven_in_part_b", many("Вопрос? {=да}", 11), 0, 10, 1,
     "вопрос №11 «q11»: пропущен — в части В теста уже 10 вопросов"},
    {"named_slot_is_kept_free", "::В1:: a {=x}\n\n::b:: b {=y}\n\n::В1:: c {=z}\n", 0, 3, 0,
     "вопрос №3 «В1»: ячейку «В1» по названию уже занял вопрос №1 «В1»: этот поставлен в «В3»"},
    {"two_ask_for_one_slot", "::А1:: a {=x ~y}\n\n::А1:: b {=z ~w}\n", 2, 0, 0,
     "вопрос №2 «А1»: ячейку «А1» по названию уже занял вопрос №1 «А1»: этот поставлен в «А2»"},
    {"latin_letters_in_a_cyrillic_answer", "::q:: Столица? {=мoсквa}\n", 0, 1, 0,
     "вопрос №1 «q»: в слове «мoсквa» латинские буквы o, a среди кириллических: записано "
     "«москва»"},
    {"cyrillic_letter_in_a_latin_option", "::q:: Язык? {=Jаva ~C}\n", 1, 0, 0,
     "в слове «Jаva» кириллическая буква а среди латинских: записано «Java»"},
    {"mixed_word_of_no_clear_script", "::q:: a {=аb}\n", 0, 1, 0,
     "в слове «аb» латинская буква b среди кириллических: какой алфавит задуман, не ясно"},
    {"letter_without_a_look_alike", "::q:: a {=мoсквd}\n", 0, 1, 0,
     "в слове «мoсквd» латинские буквы o, d среди кириллических: какой алфавит задуман, не ясно"},
    {"number_with_a_leading_point", "::q:: a {#.5}\n", 0, 1, 0,
     "числовой ответ «.5» записан так, как его набирает ученик: «0.5» и «0,5»"},
    {"number_with_an_exponent", "::q:: a {#1e5}\n", 0, 1, 0,
     "числовой ответ «1e5» записан так, как его набирает ученик: «100000»"},
    {"number_with_a_zero_at_the_end", "::q:: a {#2.50}\n", 0, 1, 0,
     "числовой ответ «2.50» записан так, как его набирает ученик: «2.5» и «2,5»"},
    {"number_as_typed_is_kept", "::q:: a {#2.5}\n", 0, 1, 0, ""},
    {"seven_answers_too_many", "::q:: a {=1 =2 =3 =4 =5 =6 =7}\n", 0, 0, 1,
     "в нём 7 верных ответов, а в тесте их не больше шести"},
    {"star_answer_is_dropped", "::q:: a {=* =%100%да}\n", 0, 1, 0, "ответ «*» со звёздочкой"},
    {"only_partial_answers", "::q:: a {=%50%да}\n", 0, 0, 1, "нет ответа, который засчитывается"},
    {"no_right_option", "::q:: a {~%0%x ~y}\n", 0, 0, 1, "пропущен — в нём нет верного варианта"},
    {"field_too_long_is_kept", "::q:: a {=" + std::string(51, 'x') + "}\n", 0, 1, 0,
     "длиннее своего поля: 51 знаков, а помещается 50; сократите его на 1 — он записан в "
     "исходник как есть"},
    {"plain_lower_case_answer", "::q:: a {=да}\n", 0, 1, 0, ""},
    {"latin_and_cyrillic_capitals", "::q:: a {=ЁЖИК Hedgehog}\n", 0, 1, 0,
     "ответ «ЁЖИК Hedgehog» записан строчными буквами: «ёжик hedgehog»"},
    {"capitals_without_room", "::q:: a {=Юрий Долгорукий =1 =2 =3 =4 =5}\n", 0, 1, 0,
     "ученику нужно набирать ответ строчными буквами; «Юрий Долгорукий» с заглавными будет "
     "засчитан как ошибка"},
    {"near_forms", "::q:: Разгон до 5 м/с² при −5 °C, Декарт (Décartes) {=да}\n", 0, 1, 0,
     "b.gift:1:1: предупреждение: вопрос №1 «q»: знаки, которых нет в Windows-1251 (или "
     "которые ученик не наберёт), заменены близкими: «²» → «^2», «−» → «-», «é» → «e»\n"},
    {"invisible_answer_is_no_answer", "::q:: a {\u00AD}\n", 0, 0, 1,
     "пропущен — в нём нет ответа, который засчитывается полностью"},
    {"no_near_form", "::q:: λ = c/ν {=да}\n", 0, 1, 0,
     "текст вопроса (столбцы 6–499): знаков «λ», «ν» нет в кодировке Windows-1251, и близкой "
     "замены у них "
     "нет: напишите словом («лямбда», «ню») либо перенесите формулу в рисунок вопроса — он "
     "записан в исходник как есть"},
};

class Places : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(Places, FollowTheRule) {
    const PlaceRow& row = GetParam();
    Bank bank;
    Report report;
    ASSERT_TRUE(read_gift(row.gift, "b.gift", bank, report));
    const Placed placed = place_bank(bank, "b.gift", report);
    EXPECT_EQ(placed.part_a, row.part_a);
    EXPECT_EQ(placed.part_b, row.part_b);
    EXPECT_EQ(placed.skipped, row.skipped);
    std::string all;
    for (const auto& d : report.sorted()) all += format_text(d) + "\n";
    if (row.finding.empty()) {
        EXPECT_EQ(all, "");
    } else {
        EXPECT_NE(all.find(row.finding), std::string::npos) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Places, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// What a student types is among the answers, the bank's own spelling after it while there is room.
TEST(Places, NumbersAreWrittenAsAStudentTypesThem) {
    const struct {
        const char* gift;
        std::vector<std::string> answers;  // key, then option fields 2..6
    } kCases[] = {
        {"{#.5}", {"0.5", "0,5", ".5", ",5"}},
        {"{#1e5}", {"100000", "1e5"}},
        {"{#2.50}", {"2.5", "2,5", "2.50", "2,50"}},
        {"{#-0}", {"0", "-0"}},
        {"{# =.5 =1E2 =0.25}", {"0.5", "0,5", "100", "0.25", "0,25", ".5"}},
        {"{#3}", {"3"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.gift);
        Bank bank;
        Report report;
        ASSERT_TRUE(read_gift(std::string("::q:: a ") + c.gift + "\n", "b.gift", bank, report));
        const Placed placed = place_bank(bank, "b.gift", report);
        ASSERT_EQ(placed.source.questions.size(), 1u);
        const Question& q = placed.source.questions[0].question;
        std::vector<std::string> got = {q.key};
        for (int n = 1; n < kOptionCount && !q.options[n].empty(); ++n) got.push_back(q.options[n]);
        EXPECT_EQ(got, c.answers);
    }
}

// Infinity and NaN parse as numbers, and no student types them.
TEST(Places, InfinityAndNanAreNoAnswers) {
    for (const char* gift : {"{#inf}", "{#NaN}", "{#-infinity}", "{# =inf =3}"}) {
        SCOPED_TRACE(gift);
        Bank bank;
        Report report;
        EXPECT_FALSE(read_gift(std::string("::q:: a ") + gift + "\n", "b.gift", bank, report));
        EXPECT_EQ(report.errors(), 1);
    }  // Moodle XML has no check of its own: placing drops such an answer.
    Bank bank;
    Report report;
    ASSERT_TRUE(read_moodle_xml(
        "<quiz><question type=\"numerical\"><name><text>q</text></name><questiontext><text>a"
        "</text></questiontext><answer fraction=\"100\"><text>inf</text></answer></question>"
        "</quiz>",
        "b.xml", bank, report));
    const Placed placed = place_bank(bank, "b.xml", report);
    EXPECT_EQ(placed.skipped, 1);
    EXPECT_NE(format_text(report).find("ответ «inf» — не число, которое ученик может набрать"),
              std::string::npos)
        << format_text(report);
}

// The source that import writes beside the pictures is written after them: no picture takes
// its name, whatever the letter case.
TEST(Places, NoPictureTakesTheNameOfTheSource) {
    const std::string xml =
        "<quiz><question type=\"truefalse\"><name><text>q</text></name><questiontext "
        "format=\"html\"><text>t</text><file name=\"out.toml\" path=\"/\" "
        "encoding=\"base64\">iVBORw0KGgo=</file></questiontext><answer fraction=\"100\"><text>"
        "true</text></answer></question></quiz>";
    Bank bank;
    Report report;
    ASSERT_TRUE(read_moodle_xml(xml, "b.xml", bank, report));
    const Placed placed = place_bank(bank, "b.xml", report, {"Out.TOML"});
    ASSERT_EQ(placed.pictures.size(), 1u);
    EXPECT_EQ(placed.pictures[0].name, "out-2.toml");
    EXPECT_EQ(placed.source.questions[0].question.picture, "out-2.toml");
    EXPECT_NE(format_text(report).find("так, «out.toml», называется файл, который пишет import: "
                                       "этот записан как «out-2.toml»"),
              std::string::npos)
        << format_text(report);
}

TEST(Places, ANamedSlotWinsOverOrder) {
    Bank bank;
    Report report;
    ASSERT_TRUE(read_gift("::b:: b {=y}\n\n::В1:: a {=x}\n", "b.gift", bank, report));
    const Placed placed = place_bank(bank, "b.gift", report);
    ASSERT_EQ(placed.source.questions.size(), 2u);
    EXPECT_EQ(placed.source.questions[0].question.text, "a");
    EXPECT_EQ(placed.source.questions[1].question.text, "b");
    EXPECT_EQ(slot_name(placed.source.questions[1].question.slot), "В2");
}

// Pictures: one per question, names the picture field can hold, never two pictures under one name.
TEST(Places, PicturesGetNamesOfTheirOwn) {
    const std::string png = "iVBORw0KGgo=";  // the PNG signature
    const std::string gif = "R0lGODlh";      // "GIF89a"
    auto question = [](const std::string& name, const std::string& files) {
        return "<question type=\"truefalse\"><name><text>" + name +
               "</text></name><questiontext format=\"html\"><text>t</text>" + files +
               "</questiontext><answer fraction=\"100\"><text>true</text></answer></question>";
    };
    auto file = [](const std::string& name, const std::string& b64) {
        return "<file name=\"" + name + "\" path=\"/\" encoding=\"base64\">" + b64 + "</file>";
    };
    const std::string xml = "<quiz>" + question("one", file("a.png", png)) +
                            question("two", file("a.png", gif)) +
                            question("three", file("a.png", png)) +
                            question("four", file("нет", gif) + file("b.png", png)) +
                            question("five", file("c.png", "@@@")) + "</quiz>";
    Bank bank;
    Report report;
    ASSERT_TRUE(read_moodle_xml(xml, "b.xml", bank, report));
    const Placed placed = place_bank(bank, "b.xml", report);
    ASSERT_EQ(placed.source.questions.size(), 5u);
    std::vector<std::string> names;
    for (const auto& sq : placed.source.questions) names.push_back(sq.question.picture);
    EXPECT_EQ(names,
              (std::vector<std::string>{"a.png", "a-2.png", "a.png", "рисунок-А4.gif", "нет"}));
    EXPECT_EQ(placed.pictures.size(), 3u);
    std::string all;
    for (const auto& d : report.sorted()) all += format_text(d) + "\n";
    for (const char* finding :
         {"вопрос №2 «two»: другой рисунок уже назван «a.png»: этот записан как «a-2.png»",
          "вопрос №4 «four»: в нём 2 рисунков, а у вопроса теста один: взят «нет»",
          "вопрос №4 «four»: рисунок «нет» записан под именем «рисунок-А4.gif»",
          "вопрос №5 «five»: вложенный файл «c.png» испорчен"})
        EXPECT_NE(all.find(finding), std::string::npos) << finding << "\n" << all;
}

}  // namespace
}  // namespace ct::tool
