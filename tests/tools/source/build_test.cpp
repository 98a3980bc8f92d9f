// A source with one mistake: build writes nothing and names the source line of the mistake.
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "tests/tools/tool_fixture.h"
#include "tools/source/build.h"

namespace ct::tool::testing {
namespace {

struct Row {
    const char* name;
    std::string question;  // replaces the one question of the base source, from line 4 on
    std::string expected;  // how one of the errors, as printed, begins
};

const std::string kHead = "minutes = 30\ninstructions = [\"Удачи!\"]\n";

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"option_too_long",
         "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = [\"1\",\n  \"" +
             std::string(51, 'x') + "\"]\nkey = \"1\"\n",
         "s.toml:8:3: ошибка: вариант 2 (столбцы 550–599) длиннее своего поля: 51 знаков, а "
         "помещается 50"},
        {"text_too_long",
         "[[question]]\nslot = \"А1\"\ntext = \"" + std::string(495, 'y') +
             "\"\noptions = [\"1\"]\nkey = \"1\"\n",
         "s.toml:6:8: ошибка: текст вопроса (столбцы 6–499) длиннее своего поля: 495"},
        {"not_windows_1251",
         "[[question]]\nslot = \"А1\"\ntext = \"Найдите √16\"\noptions = [\"4\"]\nkey = \"1\"\n",
         "s.toml:6:8: ошибка: текст вопроса (столбцы 6–499): знака «√» нет в кодировке "
         "Windows-1251"},
        {"near_form_suggested",
         "[[question]]\nslot = \"А1\"\ntext = \"Ускорение 9,8 м/с²\"\noptions = [\"4\"]\nkey = "
         "\"1\"\n",
         "s.toml:6:8: ошибка: текст вопроса (столбцы 6–499): знака «²» нет в кодировке "
         "Windows-1251: замените «²» на «^2»"},
        {"no_such_slot", "[[question]]\nslot = \"А61\"\ntext = \"?\"\n",
         "s.toml:5:8: ошибка: ячейки «А61» нет"},
        {"slot_twice",
         "[[question]]\nslot = \"В1\"\ntext = \"?\"\nanswers = [\"1\"]\n[[question]]\nslot = "
         "\"b1\"\ntext = \"?\"\nanswers = [\"2\"]\n",
         "s.toml:9:8: ошибка: ячейка «В1» уже занята вопросом в строке 5"},
        {"unknown_key",
         "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptons = [\"1\"]\nkey = \"1\"\n",
         "s.toml:7:1: ошибка: неизвестный ключ «optons»"},
        {"options_in_part_b", "[[question]]\nslot = \"В2\"\ntext = \"?\"\noptions = [\"1\"]\n",
         "s.toml:4:1: ошибка: у вопроса части В нет ответов"},
        {"key_out_of_order_found_by_check",
         "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = [\"1\", \"2\", \"3\"]\nkey = "
         "\"31\"\n",
         "s.toml:8:7: ошибка: цифры ключа «31» идут не по возрастанию"},
        {"missing_picture_found_by_check",
         "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = [\"1\"]\nkey = \"1\"\npicture = "
         "\"nope.png\"\n",
         "s.toml:9:11: ошибка: нет файла рисунка «nope.png»"},
        {"toml_syntax", "[[question]]\nslot = \"А1\ntext = \"?\"\n", "s.toml:5:"},
        {"escape_in_answer_found_by_check",
         "[[question]]\nslot = \"В1\"\ntext = \"?\"\nanswers = [\"\\u001B]0;title\\u0007\"]\n",
         "s.toml:7:12: ошибка: в столбце 800 стоит управляющий знак ESC"},
        {"picture_name_windows_reserves",
         "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = [\"1\"]\nkey = \"1\"\npicture = "
         "\"Con.JPG\"\n",
         "s.toml:9:11: ошибка: имя рисунка «Con.JPG» Windows не даёт файлу"},
    };
    return table;
}

class BrokenSource : public ::testing::TestWithParam<Row> {};

TEST_P(BrokenSource, WritesNothingAndNamesTheSourceLine) {
    TempFolder folder;
    folder.write("s.toml", kHead + "\n" + GetParam().question);
    Report report;
    EXPECT_FALSE(build_test(folder.path() / "s.toml", "s.toml", folder.path() / "t.txt", report));
    ASSERT_GT(report.errors(), 0);
    std::string all;
    bool named = false;
    for (const auto& d : report.sorted()) {
        all += format_text(d) + "\n";
        named =
            named || (d.level == Level::Error && format_text(d).starts_with(GetParam().expected));
    }
    EXPECT_TRUE(named) << all;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "t.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "t.inc"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Build, BrokenSource, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The test and its instructions may not take the name of a file the test is made of, nor one
// Windows cannot open; the file keeps its content.
TEST(Build, RefusesAnOutputThatIsAnInputOrAReservedName) {
    TempFolder folder;
    const std::string source = kHead +
                               "\n[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = [\"1\"]\n"
                               "key = \"1\"\npicture = \"p.txt\"\n";
    folder.write("s.toml", source);
    folder.write("p.txt", tiny_png());
    const struct {
        const char* output;
        const char* error;
    } rows[] = {
        {"p.txt", "p.txt:1:1: ошибка: это рисунок теста"},
        {"s.toml", "s.toml:1:1: ошибка: это сам исходник"},
        {"nul.txt", "nul.txt:1:1: ошибка: имя теста «nul.txt» Windows не даёт файлу"},
    };
    for (const auto& row : rows) {
        Report report;
        EXPECT_FALSE(
            build_test(folder.path() / "s.toml", "s.toml", folder.path() / row.output, report));
        std::string all;
        for (const auto& d : report.sorted()) all += format_text(d) + "\n";
        EXPECT_NE(all.find(row.error), std::string::npos) << all;
    }
    EXPECT_EQ(folder.read("p.txt"), tiny_png());
    EXPECT_EQ(folder.read("s.toml"), source);
}

TEST(Build, WritesTheColumnsOfTheFormat) {
    TempFolder folder;
    folder.write("s.toml",
                 kHead +
                     "[[question]]\nslot = \"a2\"\ntext = \"Сколько?\"\noptions = [\"один\", "
                     "\"два\"]\nkey = 2\n[[question]]\nslot = \"В1\"\ntext = \"Слово?\"\n"
                     "answers = [\"мир\", \"мира\"]\n");
    Report report;
    ASSERT_TRUE(build_test(folder.path() / "s.toml", "s.toml", folder.path() / "t.txt", report));
    const std::string bytes = folder.read("t.txt");
    const std::string a2 = " " + cp("А2") + "  " + cp("Сколько?") + blanks(486) + cp("один") +
                           blanks(46) + cp("два") + blanks(47) + blanks(200) + "2" + blanks(49) +
                           cp("нет");
    const std::string b1 = " " + cp("В1") + "  " + cp("Слово?") + blanks(488) + blanks(50) +
                           cp("мира") + blanks(46) + blanks(200) + cp("мир") + blanks(47) +
                           cp("нет");
    std::string expected = "\r\n" + a2 + "\r\n";
    for (int n = 3; n <= 60; ++n) expected += "\r\n";
    expected += b1 + "\r\n";
    for (int n = 62; n <= 79; ++n) expected += "\r\n";
    expected += "30\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(folder.read("t.inc"), cp("Удачи!") + "\r\n");
}

}  // namespace
}  // namespace ct::tool::testing

namespace ct::tool::testing {
namespace {

// Mistakes of every kind in one source: the reader's, the encoding's and the compiled test's.
TEST(Build, ReportsEveryFindingInOnePass) {
    TempFolder folder;
    folder.write("s.toml",
                 "minutes = 0\n"                   // 1
                 "instructions = [\"Удачи √\"]\n"  // 2
                 "[[question]]\n"                  // 3
                 "slot = \"А1\"\n"                 // 4
                 "text = \"Найдите √16\"\n"        // 5
                 "options = [\"4\", \"2\"]\n"      // 6
                 "key = \"21\"\n"                  // 7
                 "colour = 1\n"                    // 8
                 "[[question]]\n"                  // 9
                 "slot = \"А1\"\n"                 // 10
                 "text = \"?\"\n"                  // 11
                 "options = [\"1\"]\n"             // 12
                 "key = \"1\"\n"                   // 13
                 "[[question]]\n"                  // 14
                 "slot = \"А2\"\n"                 // 15
                 "text = \"?\"\n"                  // 16
                 "options = [\"1\"]\n"             // 17
                 "key = \"1\"\n"                   // 18
                 "picture = \"nope.png\"\n");      // 19
    Report report;
    EXPECT_FALSE(build_test(folder.path() / "s.toml", "s.toml", folder.path() / "t.txt", report));
    std::string all;
    std::vector<std::string> found;
    for (const auto& d : report.sorted()) {
        const std::string at = std::to_string(d.line) + ":" + std::to_string(d.column) + " ";
        found.push_back(at + d.message);
        all += at + d.message + "\n";
    }
    const std::vector<std::string> expected = {
        "1:11 minutes — целое число",         "2:17 строка инструкции: знака «√» нет",
        "5:8 текст вопроса (столбцы 6–499):", "7:7 цифры ключа «21» идут",
        "8:1 неизвестный ключ «colour»:",     "10:8 ячейка «А1» уже занята",
        "19:11 нет файла рисунка «nope.png»",
    };
    ASSERT_EQ(found.size(), expected.size()) << all;
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_TRUE(found[i].starts_with(expected[i])) << all;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "t.txt"));
}

TEST(Build, SaysWhatItWrote) {
    TempFolder folder;
    folder.write("s.toml", kHead +
                               "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = [\"1\"]\n"
                               "key = \"1\"\n[[question]]\nslot = \"В1\"\ntext = \"?\"\n"
                               "answers = [\"1\"]\n");
    Report report;
    const auto built =
        build_test(folder.path() / "s.toml", "s.toml", folder.path() / "t.txt", report);
    ASSERT_TRUE(built);
    const std::string test = (folder.path() / "t.txt").string();
    const std::string inc = (folder.path() / "t.inc").string();
    EXPECT_EQ(built_line(*built), "записаны " + test + " и " + inc +
                                      ": вопросов части А — 1, части В — 1; время теста — 30 мин");
}

// Options and answers are compiled with each word in one script where that is clear; the source
// line of the field says what was written.
TEST(Build, WritesMixedWordsInTheirOwnScript) {
    TempFolder folder;
    folder.write("s.toml", kHead +
                               "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = [\"сoк\", "
                               "\"Jаva\"]\nkey = \"1\"\n[[question]]\nslot = \"В1\"\ntext = "
                               "\"?\"\nanswers = [\"мoсквa\", \"аb\"]\n");
    Report report;
    ASSERT_TRUE(build_test(folder.path() / "s.toml", "s.toml", folder.path() / "t.txt", report));
    const std::string test = decode_cp1251(folder.read("t.txt"));
    for (const char* written : {"сок", "Java", "москва", "аb"})
        EXPECT_NE(test.find(written), std::string::npos) << written;
    EXPECT_EQ(test.find("сoк"), std::string::npos);
    const std::string all = format_text(report);
    for (const char* said :
         {"s.toml:6:12: предупреждение: в слове «сoк» латинская буква o среди кириллических: в "
          "тест записано «сок»",
          "s.toml:6:19: предупреждение: в слове «Jаva» кириллическая буква а среди латинских: в "
          "тест записано «Java»",
          "s.toml:11:12: предупреждение: в слове «мoсквa» латинские буквы o, a среди "
          "кириллических: в тест записано «москва»",
          "s.toml:11:22: предупреждение: в ответе в слове «аb» латинская буква b среди "
          "кириллических: ученик наберёт слово одним алфавитом"})
        EXPECT_NE(all.find(said), std::string::npos) << said << "\n" << all;
    EXPECT_EQ(report.warnings(), 4) << all;  // each word told once
}

// The trainer lists only names with ".txt" and finds the instructions by cutting four
// characters off: a test named otherwise is built, with a word on both.
TEST(Build, SaysWhatATestWithoutTxtBecomes) {
    const struct {
        const char* test;
        const char* said;  // empty: nothing said of the name
    } kCases[] = {
        {"algebra",
         "algebra:1:1: предупреждение: в имени теста нет «.txt»: в списке тестов "
         "тренажёр его не покажет, а инструкцию к нему ищет в «alg.inc» (имя теста "
         "без четырёх последних знаков); назовите тест, например, «algebra.txt»"},
        {"ALGEBRA.TXT", ""},
        {"algebra.txt", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.test);
        TempFolder folder;
        folder.write("s.toml", kHead +
                                   "[[question]]\nslot = \"А1\"\ntext = \"?\"\noptions = "
                                   "[\"1\"]\nkey = \"1\"\n");
        Report report;
        ASSERT_TRUE(build_test(folder.path() / "s.toml", "s.toml", folder.path() / c.test, report));
        const std::string all = format_text(report);
        if (*c.said)
            EXPECT_NE(all.find(c.said), std::string::npos) << all;
        else
            EXPECT_EQ(all.find("«.txt»"), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace ct::tool::testing
