// Sources no teacher writes: the tool refuses them with a located message, never crashes, and
// prints a bounded report.
#include <gtest/gtest.h>

#include "tool_fixture.h"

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
        run_tool("build s.toml -o t.txt", cttest::Capture::OutputAndErrors, folder.path());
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
        run_tool("build s.toml -o t.txt", cttest::Capture::OutputAndErrors, folder.path());
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST(HostileSource, FindingsAreCappedPerFile) {
    TempFolder folder;
    std::string source = "minutes = 30\ninstructions = [\"x\"]\n";
    // Each question lacks its text, options and key, and all but the first take a taken slot.
    for (int i = 0; i < 1000; ++i) source += "[[question]]\nslot = \"А1\"\n";
    folder.write("s.toml", source);
    const Outcome r =
        run_tool("build s.toml -o t.txt", cttest::Capture::OutputAndErrors, folder.path());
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
        run_tool("build s.toml -o t.txt", cttest::Capture::OutputAndErrors, folder.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("неизвестный ключ «" + std::string(40, 'k') + "…»"), std::string::npos)
        << r.out.substr(0, 500);
    EXPECT_LT(r.out.size(), 1000u);
}

}  // namespace
}  // namespace ct::tool::testing
