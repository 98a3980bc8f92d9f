// Export loses no question: every broken test of check's table, exported with --force, either
// keeps each line that holds text in the slot of its line, or is refused with the line named.
#include <gtest/gtest.h>

#include <cstdio>

#include <sstream>

#include "core/cp1251.h"
#include "tests/tools/check/broken_tests.h"
#include "tools/source/build.h"
#include "tools/source/export.h"
#include "tools/source/source.h"

namespace ct::tool::testing {
namespace {

constexpr int kQuestionLines = 70;

// The words of `utf8` as a TOML string holds them: a control character as its \u escape.
std::vector<std::string> words_of(const std::string& utf8) {
    std::istringstream in(utf8);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        std::string quoted;
        for (const char c : w) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(c));
            const bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
            quoted += control ? std::string(escape) : std::string(1, c);
        }
        out.push_back(quoted);
    }
    return out;
}

std::size_t count_of(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

bool has_text(const std::string& line) { return line.find_first_not_of(' ') != line.npos; }

struct Exported {
    bool written = false;
    Report report;
    std::string source;
};

Exported export_forced(const TempFolder& folder, const GoodTest& t) {
    check_written(folder, t.bytes(), t.inc.empty() ? "" : t.inc_bytes());
    Exported e;
    e.written =
        export_test(folder.path() / "t.txt", "t.txt", folder.path() / "s.toml", true, e.report);
    e.source = folder.read("s.toml");
    return e;
}

class ExportBroken : public ::testing::TestWithParam<Row> {};

TEST_P(ExportBroken, KeepsEveryLineWithTextOrNamesIt) {
    GoodTest t = good_test();
    GetParam().mistake(t);
    TempFolder folder;
    const Exported e = export_forced(folder, t);
    std::string all;
    for (const auto& d : e.report.sorted()) all += format_text(d) + "\n";

    if (!e.written) {
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "s.toml"));
        // Each refusal names a line that holds text.
        int named = 0;
        for (const auto& d : e.report.items()) {
            if (d.level != Level::Error || d.message.find("не перенесёт") == std::string::npos)
                continue;
            ++named;
            const auto& lines = d.file == "t.txt" ? t.lines : t.inc;
            ASSERT_LE(d.line, static_cast<int>(lines.size())) << all;
            EXPECT_TRUE(has_text(lines[d.line - 1])) << all;
        }
        EXPECT_GT(named, 0) << all;
        return;
    }
    EXPECT_EQ(e.report.errors(), 0) << all;
    // Every word of every question line is in the source as often as in the test; a picture
    // field of "нет" is the source's default and is not written.
    std::string kept;
    for (int n = 1; n <= kQuestionLines; ++n) {
        std::string line = decode_cp1251(t.lines[n - 1]);
        if (line.ends_with(" нет")) line.resize(line.size() - std::string_view("нет").size());
        if (has_text(line)) kept += line.substr(5) + "\n";
    }
    for (const auto& w : words_of(kept)) {
        EXPECT_GE(count_of(e.source, w), count_of(kept, w)) << "«" << w << "»\n" << e.source;
    }
    // Built back, each of those lines is in its place with the same columns 6 to 899.
    std::filesystem::create_directory(folder.path() / "out");
    folder.write("out/graph.png", folder.read("graph.png"));
    Report built;
    if (!build_test(folder.path() / "s.toml", "s.toml", folder.path() / "out" / "t.txt", built)) {
        EXPECT_GT(built.errors(), 0);
        return;
    }
    std::istringstream rebuilt(folder.read("out/t.txt"));
    std::string line;
    for (int n = 1; n <= kQuestionLines && std::getline(rebuilt, line); ++n) {
        if (!line.empty()) line.pop_back();  // CR
        const std::string& was = t.lines[n - 1];
        if (!has_text(was)) continue;
        auto trimmed = [](std::string s) {
            s = s.size() > 5 ? s.substr(5, 894) : "";
            while (!s.empty() && s.back() == ' ') s.pop_back();
            return s;
        };
        EXPECT_EQ(trimmed(line), trimmed(was)) << "line " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Export, ExportBroken, ::testing::ValuesIn(broken_tests()),
                         [](const auto& info) { return std::string(info.param.name); });

// The source s.toml that export wrote builds, beside the picture, into the good test again.
void expect_builds_back_to_good_test(const TempFolder& folder) {
    std::filesystem::create_directory(folder.path() / "out");
    folder.write("out/graph.png", tiny_png());
    Report built;
    ASSERT_TRUE(
        build_test(folder.path() / "s.toml", "s.toml", folder.path() / "out" / "t.txt", built));
    EXPECT_EQ(folder.read("out/t.txt"), good_test().bytes());
}

TEST(Export, LatinCaptionGoesBackToItsSlot) {
    GoodTest t = good_test();
    t.lines[1][1] = 'A';
    TempFolder folder;
    const Exported e = export_forced(folder, t);
    ASSERT_TRUE(e.written);
    EXPECT_NE(e.source.find("# строка 2 теста: подпись «A2», вопрос стоит в ячейке своей строки"),
              std::string::npos)
        << e.source;
    expect_builds_back_to_good_test(folder);
}

TEST(Export, Utf8TestIsReadAsUtf8) {
    GoodTest t = good_test();
    TempFolder folder;
    check_written(folder, decode_cp1251(t.bytes()), t.inc_bytes());
    Report report;
    ASSERT_TRUE(
        export_test(folder.path() / "t.txt", "t.txt", folder.path() / "s.toml", true, report));
    bool warned = false;
    for (const auto& d : report.items())
        warned = warned || d.message.find("текст записан в UTF-8") != std::string::npos;
    EXPECT_TRUE(warned);
    expect_builds_back_to_good_test(folder);
}

TEST(Export, RefusalNamesEachLineAndWritesNothing) {
    GoodTest t = good_test();
    t.lines[74] = t.lines[60];
    t.lines[3] = cp(" заметка");
    TempFolder folder;
    folder.write("s.toml", "прежний исходник");
    const Exported e = export_forced(folder, t);
    EXPECT_FALSE(e.written);
    EXPECT_EQ(e.source, "прежний исходник");
    std::vector<int> named;
    for (const auto& d : e.report.sorted()) {
        if (d.message.find("не перенесёт") != std::string::npos) named.push_back(d.line);
    }
    EXPECT_EQ(named, (std::vector<int>{4, 75}));
}

// A hand-written source, or one the tool wrote and a teacher then edited, is never replaced
// unasked; the test itself and its instructions never at all.
TEST(Export, ReplacesOnlyItsOwnUneditedSource) {
    const GoodTest t = good_test();
    TempFolder folder;
    check_written(folder, t.bytes(), t.inc_bytes());
    const auto test = folder.path() / "t.txt";
    const auto source = folder.path() / "s.toml";
    Report first, again;
    ASSERT_TRUE(export_test(test, "t.txt", source, false, first));
    EXPECT_TRUE(export_test(test, "t.txt", source, false, again)) << "its own, unchanged";

    for (const std::string& edited :
         {std::string("# мой исходник\nminutes = 30\n"), folder.read("s.toml") + "# заметка\n"}) {
        folder.write("s.toml", edited);
        Report refused;
        EXPECT_FALSE(export_test(test, "t.txt", source, false, refused));
        ASSERT_EQ(refused.items().size(), 1u);
        EXPECT_NE(refused.items()[0].message.find("его написал не ctprep-tool"), std::string::npos);
        EXPECT_EQ(folder.read("s.toml"), edited);
    }
    Report replaced;
    EXPECT_TRUE(export_test(test, "t.txt", source, false, replaced, true));
    EXPECT_EQ(folder.read("s.toml").find("# заметка"), std::string::npos);

    for (const char* input : {"t.txt", "t.inc"}) {
        Report onto_input;
        EXPECT_FALSE(export_test(test, "t.txt", folder.path() / input, false, onto_input, true));
        EXPECT_NE(format_text(onto_input).find("ошибка: это входной файл"), std::string::npos);
    }
    EXPECT_EQ(folder.read("t.txt"), t.bytes());
    EXPECT_EQ(folder.read("t.inc"), t.inc_bytes());
}

}  // namespace
}  // namespace ct::tool::testing
