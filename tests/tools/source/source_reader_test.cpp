// Sources as the reader meets them: the slips a teacher makes are told in Russian with what to
// do, and sources no teacher writes are refused with a located message, without a crash, in a
// bounded report.
#include <gtest/gtest.h>

#include "tests/tools/tool_fixture.h"
#include "tools/source/source.h"
#include "tools/source/source_reader.h"

namespace ct::tool::testing {
namespace {

std::string repeated(const std::string& part, int times, const std::string& separator) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? separator : "") + part;
    return out;
}

struct Row {
    const char* name;
    std::string source;
    std::string said;  // how the one error, as printed, begins
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"header_of_100000_parts", "minutes = 1\n[" + repeated("a", 100000, ".") + "]\n",
         "s.toml:2:2: ошибка: ключ или заголовок таблицы из более чем 16 частей"},
        {"dotted_key_of_100000_parts", "minutes = 1\n" + repeated("a", 100000, ".") + " = 1\n",
         "s.toml:2:1: ошибка: ключ или заголовок таблицы из более чем 16 частей"},
        {"array_header_of_100000_parts", "[[" + repeated("q", 100000, ".") + "]]\n",
         "s.toml:1:3: ошибка: ключ или заголовок таблицы из более чем 16 частей"},
        {"quoted_parts", "x = { " + repeated("\"k\"", 1000, " . ") + " = 1 }\n",
         "s.toml:1:7: ошибка: ключ или заголовок таблицы из более чем 16 частей"},
        {"over_a_mebibyte", "minutes = 1\n# " + std::string(1024 * 1024, 'x') + "\n",
         "s.toml:1:1: ошибка: исходник длиннее 1024 КиБ"},
        {"syntax_error", "minutes = = 1\n",
         "s.toml:1:11: ошибка: запись TOML нарушена, и исходник не прочитан: значение не "
         "распознано"},
    };
    return table;
}

class HostileSource : public ::testing::TestWithParam<Row> {};

TEST_P(HostileSource, IsRefusedWithALocatedMessage) {
    TempFolder folder;
    folder.write("s.toml", GetParam().source);
    const Outcome r =
        run_tool("build s.toml -o t.txt", ct::test::Capture::OutputAndErrors, folder.path());
    EXPECT_EQ(r.status, 1) << r.out.substr(0, 2000);
    EXPECT_TRUE(r.out.starts_with(GetParam().said)) << r.out.substr(0, 2000);
    EXPECT_LT(r.out.size(), 1000u) << r.out.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Tool, HostileSource, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Dots that are no key: in strings, comments, multi-line strings and numbers.
TEST(HostileSource, DotsOutsideKeysAreNotParts) {
    TempFolder folder;
    folder.write("s.toml", "minutes = 30 # " + repeated("", 40, ".") + "\ninstructions = \"\"\"\n" +
                               repeated("a", 40, ".") +
                               "\n\"\"\"\n[[question]]\nslot = \"А1\"\ntext = \"" +
                               repeated("b", 40, ".") + "\"\noptions = ['" +
                               repeated("c", 20, ".") + "']\nkey = \"1\"\n");
    const Outcome r =
        run_tool("build s.toml -o t.txt", ct::test::Capture::OutputAndErrors, folder.path());
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(HostileSource, FindingsAreCappedPerFile) {
    TempFolder folder;
    std::string source = "minutes = 30\ninstructions = [\"x\"]\n";
    // Each question lacks its text, options and key, and all but the first take a taken slot.
    for (int i = 0; i < 1000; ++i) source += "[[question]]\nslot = \"А1\"\n";
    folder.write("s.toml", source);
    const Outcome r =
        run_tool("build s.toml -o t.txt", ct::test::Capture::OutputAndErrors, folder.path());
    EXPECT_EQ(r.status, 1);
    std::size_t lines = 0;
    for (char c : r.out) lines += c == '\n';
    EXPECT_EQ(lines, 101u) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("s.toml: … и ещё 3899 замечаний\n"), std::string::npos)
        << r.out.substr(r.out.size() - 500);
}

TEST(HostileSource, LongInputIsQuotedOnlyInPart) {
    TempFolder folder;
    folder.write("s.toml", "minutes = 30\n" + std::string(500000, 'k') + " = 1\n");
    const Outcome r =
        run_tool("build s.toml -o t.txt", ct::test::Capture::OutputAndErrors, folder.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("неизвестный ключ «" + std::string(40, 'k') + "…»"), std::string::npos)
        << r.out.substr(0, 500);
    EXPECT_LT(r.out.size(), 1000u);
}

// The parser's English words never reach the teacher for a slip of a hand-written source.
struct Slip {
    const char* name;
    std::string source;
    std::string said;  // the one finding, as printed
};

const Slip kSlips[] = {
    {"windows_1251", "minutes = 5\ninstructions = [\"\xE0\xE1\"]\n",
     "s.toml:2:18: ошибка: файл не в кодировке UTF-8 (похоже, он сохранён в Windows-1251): "
     "сохраните исходник в UTF-8 и повторите команду"},
    {"unclosed_quote", "minutes = 5\ntext = \"abc\n",
     "s.toml:2:12: ошибка: запись TOML нарушена, и исходник не прочитан: текст в кавычках не "
     "закрыт: поставьте закрывающую кавычку в конце той же строки"},
    {"backslash", "text = \"C:\\dir\"\n",
     "s.toml:1:12: ошибка: запись TOML нарушена, и исходник не прочитан: после обратной черты "
     "«\\» в тексте TOML стоят только n, t, \", \\ или u; чтобы записать саму черту, напишите "
     "«\\\\»"},
    {"key_twice", "minutes = 5\nminutes = 6\n",
     "s.toml:2:11: ошибка: запись TOML нарушена, и исходник не прочитан: этот ключ уже записан "
     "выше: оставьте одну запись"},
    {"unclosed_list", "options = [\"1\", \"2\"\n",
     "s.toml:1:21: ошибка: запись TOML нарушена, и исходник не прочитан: список не закрыт: "
     "поставьте «]» после последнего элемента"},
    {"two_keys_on_a_line", "minutes = 1 key = \"2\"\n",
     "s.toml:1:13: ошибка: запись TOML нарушена, и исходник не прочитан: после значения в строке "
     "пишут только комментарий «# …»: каждый ключ — на своей строке"},
    {"text_without_quotes", "minutes = 5\ntext = true story\n",
     "s.toml:2:13: ошибка: запись TOML нарушена, и исходник не прочитан: после значения в "
     "строке пишут только комментарий «# …»: каждый ключ — на своей строке"},
    {"single_brackets", "[[question]]\nslot = \"А1\"\n[question]\n",
     "s.toml:3:1: ошибка: запись TOML нарушена, и исходник не прочитан: каждый вопрос начинается "
     "строкой [[question]] — с двумя парами скобок"},
};

class TomlSlips : public ::testing::TestWithParam<Slip> {};

TEST_P(TomlSlips, AreToldInRussianWithWhatToDo) {
    Source source;
    Report report;
    EXPECT_FALSE(parse_source(GetParam().source, "s.toml", source, report));
    ASSERT_EQ(report.items().size(), 1u);
    EXPECT_EQ(format_text(report.items()[0]), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Source, TomlSlips, ::testing::ValuesIn(kSlips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool::testing
