// export then build gives back the same bytes for every valid test, warnings or not.
#include <gtest/gtest.h>

#include <functional>

#include "tests/tools/tool_fixture.h"
#include "tools/check/question.h"
#include "tools/check/test_checks.h"
#include "tools/source/build.h"
#include "tools/source/export.h"

namespace ct::tool::testing {
namespace {

struct Row {
    const char* name;
    std::function<void(GoodTest&)> change;
};

void field(GoodTest& t, int n, int column, const std::string& utf8) {
    const std::string bytes = cp(utf8);
    t.lines[n - 1].replace(static_cast<std::size_t>(column - 1), bytes.size(), bytes);
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"as_written", [](GoodTest&) {}},
        {"key_digits_apart", [](GoodTest& t) { field(t, 2, 800, "1 3"); }},
        {"key_after_blanks", [](GoodTest& t) { field(t, 1, 800, "  2"); }},
        {"option_after_blank", [](GoodTest& t) { field(t, 1, 500, " 4"); }},
        {"blank_option_between", [](GoodTest& t) { field(t, 2, 550, "  "); }},
        {"answers_with_gap",
         [](GoodTest& t) { field(t, 61, 550, "    "), field(t, 61, 650, "15.0"); }},
        {"picture_name_with_blanks", [](GoodTest& t) { t.lines[1] += "  "; }},
        {"quotes_tab_and_backslash", [](GoodTest& t) { field(t, 1, 6, "\"x\"\t\\ "); }},
        {"option_fills_its_field", [](GoodTest& t) { field(t, 1, 550, std::string(50, 'x')); }},
        {"text_fills_its_field", [](GoodTest& t) { field(t, 1, 6, std::string(494, 'y')); }},
        {"capital_in_answer", [](GoodTest& t) { field(t, 61, 600, "Пятнадцать"); }},
        {"every_slot",
         [](GoodTest& t) {
             for (int slot = 2; slot < 70; ++slot) {
                 if (slot == 60) continue;
                 Question q = parse_line(t.lines[slot < 60 ? 0 : 60], slot);
                 std::vector<FieldProblem> problems;
                 t.lines[slot] = compose_line(q, problems).value();
             }
         }},
        {"instructions_shaped",
         [](GoodTest& t) {
             t.inc = {cp("Две  "), "", cp(" строки с пробелом в начале"), " ", cp("конец ")};
         }},
        {"instructions_one_line", [](GoodTest& t) { t.inc = {cp("Одна строка")}; }},
        {"instructions_empty_lines",
         [](GoodTest& t) {
             t.inc = {"", "", cp("текст")};
         }},
    };
    return table;
}

class RoundTrip : public ::testing::TestWithParam<Row> {};

TEST_P(RoundTrip, ExportThenBuildGivesTheSameBytes) {
    GoodTest t = good_test();
    GetParam().change(t);
    TempFolder folder;
    const Report checked = check_written(folder, t.bytes(), t.inc_bytes());
    ASSERT_EQ(checked.errors(), 0) << format_text(checked.sorted()[0]);

    Report report;
    ASSERT_TRUE(
        export_test(folder.path() / "t.txt", "t.txt", folder.path() / "t.toml", false, report));
    std::filesystem::create_directory(folder.path() / "out");
    folder.write("out/graph.png", folder.read("graph.png"));
    ASSERT_TRUE(
        build_test(folder.path() / "t.toml", "t.toml", folder.path() / "out" / "t.txt", report))
        << (report.items().empty() ? folder.read("t.toml") : format_text(report.sorted()[0]));
    EXPECT_EQ(folder.read("out/t.txt"), t.bytes()) << folder.read("t.toml");
    EXPECT_EQ(folder.read("out/t.inc"), t.inc_bytes()) << folder.read("t.toml");
}

INSTANTIATE_TEST_SUITE_P(Tool, RoundTrip, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Export, RefusesATestWithErrorsUnlessForced) {
    GoodTest t = good_test();
    t.lines[79] = "0";
    TempFolder folder;
    check_written(folder, t.bytes(), t.inc_bytes());
    Report refused, forced;
    EXPECT_FALSE(
        export_test(folder.path() / "t.txt", "t.txt", folder.path() / "t.toml", false, refused));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "t.toml"));
    EXPECT_TRUE(
        export_test(folder.path() / "t.txt", "t.txt", folder.path() / "t.toml", true, forced));
    EXPECT_EQ(forced.errors(), 0);
    EXPECT_NE(folder.read("t.toml").find("slot = \"В1\""), std::string::npos);
}

TEST(Export, MissingTestWritesNothingEvenWhenForced) {
    TempFolder folder;
    Report report;
    EXPECT_FALSE(export_test(folder.path() / "none.txt", "none.txt", folder.path() / "s.toml", true,
                             report));
    EXPECT_GT(report.errors(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "s.toml"));
}

}  // namespace
}  // namespace ct::tool::testing
