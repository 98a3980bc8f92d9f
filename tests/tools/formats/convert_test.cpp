// The import and export --to verbs: what they refuse, and that a refusal writes nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "build.h"
#include "convert.h"
#include "cp1251.h"
#include "tool_fixture.h"
#include "workplace.h"

namespace ct::tool {
namespace {

using testing::TempFolder;

std::string at(const TempFolder& f, const std::string& name) {
    return utf8_from_path(f.path() / path_from_utf8(name));
}

TEST(Import, NeverOverwritesAnotherPictureOfTheSameName) {
    TempFolder f;
    f.write("bank.xml",
            "<quiz><question type=\"truefalse\"><questiontext><text>t</text>"
            "<file name=\"a.png\" encoding=\"base64\">iVBORw0KGgo=</file></questiontext>"
            "<answer fraction=\"100\"><text>true</text></answer></question></quiz>");
    f.write("a.png", "the teacher's own");
    std::ostringstream out, err;
    EXPECT_EQ(import_command({at(f, "bank.xml"), at(f, "s.toml"), "", "", 10}, out, err), 1);
    EXPECT_NE(err.str().find("a.png:1:1: ошибка: такой файл уже есть, и это другой рисунок"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(f.read("a.png"), "the teacher's own");
    EXPECT_FALSE(std::filesystem::exists(f.path() / "s.toml"));

    // The same picture again is no conflict.
    f.write("a.png", "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(import_command({at(f, "bank.xml"), at(f, "s.toml"), "", "", 10}, out, err), 0);
    EXPECT_NE(f.read("s.toml").find("picture = \"a.png\""), std::string::npos);
}

struct RefusalRow {
    const char* name;
    const char* file;
    std::string bytes;
    const char* format;
    int status;
    const char* finding;
};

const RefusalRow kRefusals[] = {
    {"windows_1251_text", "b.gift", "::q:: a {=\xE4\xE0}", "", 1,
     "b.gift:1:11: ошибка: файл не в кодировке UTF-8"},
    {"broken_xml", "b.xml", "<quiz>\n<question type=\"shortanswer\">\n</quiz>", "", 1,
     "b.xml:3:3: ошибка: файл не читается как XML: закрывающий тег не тот, что открыт здесь, "
     "или файл оборван: выгрузите банк из Moodle заново"},
    {"not_a_quiz", "b.xml", "<html></html>", "", 1, "в файле нет элемента <quiz>"},
    {"nothing_to_carry", "b.gift", "::q:: Опишите. {}", "", 1,
     "ошибка: в файле нет ни одного вопроса"},
    {"unknown_format", "b.txt", "x", "qti", 2, "формат «qti» не знаком"},
};

class Refusals : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, WriteNothing) {
    const RefusalRow& row = GetParam();
    TempFolder f;
    f.write(row.file, row.bytes);
    std::ostringstream out, err;
    EXPECT_EQ(import_command({at(f, row.file), at(f, "s.toml"), row.format, "", 0}, out, err),
              row.status);
    EXPECT_NE(err.str().find(row.finding), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(f.path() / "s.toml"));
}

INSTANTIATE_TEST_SUITE_P(Formats, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Import, ToldAikenFromItsContent) {
    TempFolder f;
    f.write("вопросы.txt", "Вопрос?\nA. да\nB. нет\nANSWER: A\n");
    std::ostringstream out, err;
    ASSERT_EQ(import_command({at(f, "вопросы.txt"), at(f, "s.toml"), "", "", 0}, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str(), "записан " + at(f, "s.toml") +
                             ": часть А — 1, часть В — 0, пропущено — 0, рисунков — 0\n");
    EXPECT_NE(f.read("s.toml").find("minutes = 120"), std::string::npos);
    EXPECT_NE(err.str().find("время теста банк не задаёт"), std::string::npos);
}

// An imported test gets instructions to edit, which build writes beside the test, so that the
// trainer's "Инструкция" window is never empty.
TEST(Import, WritesInstructionsThatBuildCarriesIntoTheIncFile) {
    TempFolder f;
    f.write("b.gift",
            "$CATEGORY: $course$/top/Кинематика\n\nСкорость? {=5 м/с ~6 м/с}\n\n"
            "Ускорение свободного падения? {#9.8}\n");
    std::ostringstream out, err;
    ASSERT_EQ(import_command({at(f, "b.gift"), at(f, "s.toml"), "", "", 45}, out, err), 0)
        << err.str();
    const std::string source = f.read("s.toml");
    EXPECT_NE(source.find("# Инструкцию составил import: поправьте её для учеников"),
              std::string::npos)
        << source;
    Report report;
    const auto built = build_test(f.path() / "s.toml", "s.toml", f.path() / "t.txt", report);
    ASSERT_TRUE(built);
    EXPECT_EQ(report.errors() + report.warnings(), 0);
    EXPECT_EQ(decode_cp1251(f.read("t.inc")),
              "Тест «Кинематика»: вопросов части А — 1, части В — 1. \r\n"
              "На тест отводится 45 минут. \r\n"
              "В части А выберите верные варианты (их может быть несколько) и нажмите "
              "«Проверить ответ». \r\n"
              "В части В наберите ответ строчными буквами в жёлтом поле и нажмите «Проверить "
              "ответ».\r\n");
}

TEST(ExportTo, RefusesAnUnknownFormatAndATestWithErrors) {
    TempFolder f;
    f.write("t.txt", "0\r\n");
    std::ostringstream out, err;
    EXPECT_EQ(export_to_command({at(f, "t.txt"), "qti", "", false}, out, err), 2);
    EXPECT_EQ(export_to_command({at(f, "t.txt"), "gift", at(f, "t.gift"), false}, out, err), 1);
    EXPECT_FALSE(std::filesystem::exists(f.path() / "t.gift"));
}

}  // namespace
}  // namespace ct::tool
