// The import and export --to verbs: what they refuse, and that a refusal writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/cp1251.h"
#include "core/workplace.h"
#include "tests/tools/tool_fixture.h"
#include "tools/formats/convert.h"
#include "tools/source/build.h"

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
    // Only a file that names its own encoding is read in UTF-16.
    {"utf16_gift", "b.gift", std::string("\xFF\xFE:\0:\0q\0:\0:\0 \0{\0=\0b\0}\0", 22), "", 1,
     "b.gift:1:1: ошибка: файл записан в UTF-16, а файлы gift читают в UTF-8"},
    {"utf16_aiken", "b.aiken", std::string("\xFE\xFF\0Q\0?", 6), "", 1,
     "b.aiken:1:1: ошибка: файл записан в UTF-16, а файлы aiken читают в UTF-8"},
    // Windows cannot open a file so named, and tests travel there.
    {"reserved_output_name", "b.gift", "::q:: a {=b}", "", 1,
     "ошибка: имя исходника «aux.toml» Windows не даёт файлу"},
};

class Refusals : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(Refusals, WriteNothing) {
    const RefusalRow& row = GetParam();
    TempFolder f;
    f.write(row.file, row.bytes);
    std::ostringstream out, err;
    const std::string output =
        std::string(row.name) == "reserved_output_name" ? "aux.toml" : "s.toml";
    EXPECT_EQ(import_command({at(f, row.file), at(f, output), row.format, "", 0}, out, err),
              row.status);
    EXPECT_NE(err.str().find(row.finding), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(f.path() / path_from_utf8(output)));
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
    EXPECT_EQ(export_command({at(f, "t.txt"), "qti", "", false}, out, err), 2);
    EXPECT_EQ(export_command({at(f, "t.txt"), "gift", at(f, "t.gift"), false}, out, err), 1);
    EXPECT_FALSE(std::filesystem::exists(f.path() / "t.gift"));
}

// A bank over the size limit is refused by its size before a byte of it is read.
TEST(Import, RefusesABankOverTheLimitAtOnce) {
    TempFolder f;
    std::filesystem::resize_file(f.write("b.xml", "<quiz>"), (32u << 20) + 1);
    std::ostringstream out, err;
    EXPECT_EQ(import_command({at(f, "b.xml"), at(f, "s.toml"), "", "", 0}, out, err), 1);
    EXPECT_NE(err.str().find("ошибка: банк длиннее 32 МиБ"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(f.path() / "s.toml"));
}

// ASCII text as UTF-16, little-endian, after its byte order mark.
std::string utf16le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

// What no field may hold or what names no character is never cut short or handed on: each
// becomes U+FFFD with a warning at its place.
TEST(Import, ReplacesWhatAFieldCannotHoldAndSaysWhere) {
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        const char* warning;
        const char* text;  // as the source holds the question's text
    } rows[] = {
        {"nul_in_gift", "b.gift",
         std::string("::q:: до\0после {=x}", sizeof "::q:: до\0после {=x}" - 1),
         "b.gift:1:9: предупреждение: управляющий знак NUL", "до\xEF\xBF\xBDпосле"},
        {"escape_in_aiken", "b.txt", "Вопрос \x1B[2J?\nA. да\nANSWER: A\n",
         "b.txt:1:8: предупреждение: управляющий знак ESC", "Вопрос \xEF\xBF\xBD[2J?"},
        {"reference_to_nul", "b.xml",
         "<quiz><question type=\"shortanswer\"><questiontext><text>до &#0; после</text>"
         "</questiontext><answer fraction=\"100\"><text>x</text></answer></question></quiz>",
         "b.xml:1:59: предупреждение: ссылка «&#0;» не называет знак", "до \xEF\xBF\xBD после"},
        {"reference_to_a_surrogate", "b.xml",
         "<quiz><question type=\"shortanswer\"><questiontext><text>&#xD800;&#x110000;</text>"
         "</questiontext><answer fraction=\"100\"><text>x</text></answer></question></quiz>",
         "b.xml:1:64: предупреждение: ссылка «&#x110000;» не называет знак",
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"lone_utf16_surrogate", "b.xml",
         utf16le("<quiz><question type=\"shortanswer\"><questiontext><text>a") +
             std::string("\x00\xD8", 2) +
             utf16le("b</text></questiontext><answer fraction=\"100\"><text>x</text></answer>"
                     "</question></quiz>")
                 .substr(2),
         "b.xml:1:57: предупреждение: половина суррогатной пары UTF-16",
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const auto& row : rows) {
        TempFolder f;
        f.write(row.file, row.bytes);
        std::ostringstream out, err;
        ASSERT_EQ(import_command({at(f, row.file), at(f, "s.toml"), "", "", 10}, out, err), 0)
            << row.name << "\n"
            << err.str();
        EXPECT_NE(err.str().find(row.warning), std::string::npos) << row.name << "\n" << err.str();
        EXPECT_NE(f.read("s.toml").find(std::string("text = \"") + row.text + "\""),
                  std::string::npos)
            << row.name << "\n"
            << f.read("s.toml");
    }
}

// A picture keeps its name only when Linux and Windows alike can give it to a file and the picture
// field can hold it; otherwise it is named for its slot, with an ending of letters and digits.
TEST(Import, NamesPicturesSafelyForEverySystem) {
    const auto question = [](const std::string& slot, const std::string& name) {
        return "<question type=\"shortanswer\"><name><text>" + slot +
               "</text></name><questiontext><text>?</text><file name=\"" + name +
               "\" encoding=\"base64\">iVBORw0KGgo=</file></questiontext><answer "
               "fraction=\"100\"><text>1</text></answer></question>";
    };
    TempFolder f;
    f.write("b.xml", "<quiz>" + question("В1", "a&#0;b.png") + question("В2", "x.p&#10;g") +
                         question("В3", "aux.png") + question("В4", "x.&#1;&#2;") +
                         question("В5", "схема.png") + "</quiz>");
    std::ostringstream out, err;
    ASSERT_EQ(import_command({at(f, "b.xml"), at(f, "s.toml"), "", "", 10}, out, err), 0)
        << err.str();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(f.path()))
        names.push_back(utf8_from_path(e.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"b.xml", "s.toml", "рисунок-В1.png", "рисунок-В2.png",
                                        "рисунок-В3.png", "рисунок-В4.png", "схема.png"}))
        << err.str();
}

// A source is replaced only when the tool wrote it and nobody has edited it since, or when
// --replace says so; never when it is the very bank being read.
TEST(Import, ReplacesOnlyItsOwnUneditedSource) {
    TempFolder f;
    f.write("b.gift", "::q:: Вопрос {=да}");
    std::ostringstream out, err;
    const ImportRequest request{at(f, "b.gift"), at(f, "s.toml"), "", "", 10};
    ASSERT_EQ(import_command(request, out, err), 0) << err.str();
    EXPECT_EQ(import_command(request, out, err), 0) << "its own source, unchanged";

    const std::string edited = f.read("s.toml") + "# мой комментарий\n";
    f.write("s.toml", edited);
    err.str("");
    EXPECT_EQ(import_command(request, out, err), 1);
    EXPECT_NE(err.str().find("s.toml:1:1: ошибка: такой файл уже есть, и его написал не "
                             "ctprep-tool (или его правили после выгрузки)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(f.read("s.toml"), edited);
    ImportRequest replace = request;
    replace.replace = true;
    EXPECT_EQ(import_command(replace, out, err), 0);
    EXPECT_EQ(f.read("s.toml").find("# мой комментарий"), std::string::npos);

    ImportRequest onto_bank = replace;
    onto_bank.output = onto_bank.input;
    err.str("");
    EXPECT_EQ(import_command(onto_bank, out, err), 1);
    EXPECT_NE(err.str().find("ошибка: это входной файл"), std::string::npos) << err.str();
    EXPECT_EQ(f.read("b.gift"), "::q:: Вопрос {=да}");
}

// A bank is replaced unasked only when the tool wrote it and nobody has edited it since, as a
// source is: a hand-written bank of the same name stays.
TEST(ExportTo, ReplacesOnlyItsOwnUneditedBank) {
    for (const char* format : {"gift", "moodle-xml"}) {
        SCOPED_TRACE(format);
        TempFolder f;
        const testing::GoodTest good = testing::good_test();
        f.write("t.txt", good.bytes());
        f.write("t.inc", good.inc_bytes());
        f.write("graph.png", testing::tiny_png());
        ExportRequest request{at(f, "t.txt"), format, at(f, "b.bank")};
        std::ostringstream out, err;
        ASSERT_EQ(export_command(request, out, err), 0) << err.str();
        EXPECT_EQ(export_command(request, out, err), 0) << "its own bank, unchanged";
        for (const std::string& teachers :
             {f.read("b.bank") + "\n", std::string("::мой:: вопрос {=да}\n"), std::string()}) {
            f.write("b.bank", teachers);
            err.str("");
            EXPECT_EQ(export_command(request, out, err), 1);
            EXPECT_NE(err.str().find("b.bank:1:1: ошибка: такой файл уже есть, и его написал не "
                                     "ctprep-tool (или его правили после выгрузки)"),
                      std::string::npos)
                << err.str();
            EXPECT_EQ(f.read("b.bank"), teachers);
        }
        ExportRequest replace = request;
        replace.replace = true;
        EXPECT_EQ(export_command(replace, out, err), 0);
        EXPECT_NE(f.read("b.bank").find(" записан ctprep-tool, контрольная сумма "),
                  std::string::npos);
    }
}

// A picture the bank names with a folder is neither carried nor shown, and said once; one
// named like the source beside it is kept under a name of its own, so that the count is true.
TEST(Import, PicturesNeitherEscapeNorTakeTheSourcesName) {
    const auto bank = [](const std::string& name) {
        return "<quiz><question type=\"truefalse\"><name><text>q</text></name><questiontext "
               "format=\"html\"><text><![CDATA[<p>t <img src=\"@@PLUGINFILE@@/" +
               name + "\"></p>]]></text><file name=\"" + name +
               "\" path=\"/\" encoding=\"base64\">iVBORw0KGgo=</file></questiontext>"
               "<answer fraction=\"100\"><text>true</text></answer></question></quiz>";
    };
    TempFolder f;
    f.write("in/escape.xml", bank("../escape.png"));
    std::ostringstream out, err;
    ASSERT_EQ(import_command({at(f, "in/escape.xml"), at(f, "in/s.toml"), "", "", 10}, out, err), 0)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists(f.path() / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(f.path() / "in" / "escape.png"));
    EXPECT_EQ(f.read("in/s.toml").find("picture"), std::string::npos);
    EXPECT_NE(out.str().find("рисунков — 0"), std::string::npos) << out.str();
    const std::string said = err.str();
    EXPECT_NE(said.find("вложенный файл назван «../escape.png», с папкой"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("нет в файле"), std::string::npos) << said;

    f.write("named.xml", bank("s.toml"));
    out.str("");
    ASSERT_EQ(import_command({at(f, "named.xml"), at(f, "s.toml"), "", "", 10}, out, err), 0)
        << err.str();
    EXPECT_EQ(f.read("s-2.toml"), "\x89PNG\r\n\x1a\n");
    EXPECT_NE(f.read("s.toml").find("picture = \"s-2.toml\""), std::string::npos);
    EXPECT_NE(out.str().find("рисунков — 1"), std::string::npos) << out.str();
}

// A source that build would refuse for its size is not written.
TEST(Import, WritesNoSourceThatBuildWouldRefuse) {
    TempFolder f;
    f.write("b.gift", "::q:: " + std::string(1100 * 1024, 'x') + " {=да}");
    std::ostringstream out, err;
    EXPECT_EQ(import_command({at(f, "b.gift"), at(f, "s.toml"), "", "", 10}, out, err), 1);
    EXPECT_NE(err.str().find("ошибка: исходник вышел бы длиннее 1 МиБ"), std::string::npos)
        << err.str().substr(0, 2000);
    EXPECT_FALSE(std::filesystem::exists(f.path() / "s.toml"));
}

// A test with control characters, exported anyway, gives XML that holds none of them.
TEST(ExportTo, WritesNoControlCharacterIntoMoodleXml) {
    TempFolder f;
    auto t = testing::good_test();
    t.lines[0].replace(8, 5, std::string("\x1B[2J\0\x07", 6).substr(0, 5));
    f.write("t.txt", t.bytes());
    f.write("t.inc", t.inc_bytes());
    f.write("graph.png", testing::tiny_png());
    std::ostringstream out, err;
    ASSERT_EQ(export_command({at(f, "t.txt"), "moodle-xml", at(f, "t.xml"), true}, out, err), 0)
        << err.str();
    const std::string xml = f.read("t.xml");
    EXPECT_EQ(xml.find_first_of(std::string("\x1B\x07\0\x7F", 4)), std::string::npos);
    EXPECT_NE(xml.find("\xEF\xBF\xBD[2J"), std::string::npos);

    // Nor may the bank replace the test it is made from.
    err.str("");
    EXPECT_EQ(export_command({at(f, "t.txt"), "gift", at(f, "t.txt"), true}, out, err), 1);
    EXPECT_NE(err.str().find("ошибка: это входной файл"), std::string::npos) << err.str();
    EXPECT_EQ(f.read("t.txt"), t.bytes());
}

// export --to carries the picture the trainer shows: a name written in another letter case is
// found as the trainer finds it, not dropped as missing.
TEST(ExportTo, CarriesThePictureTheTrainerShows) {
    for (const char* on_disk : {"graph.png", "GRAPH.PNG", "Graph.png"}) {
        SCOPED_TRACE(on_disk);
        TempFolder f;
        const auto t = testing::good_test();
        f.write("t.txt", t.bytes());
        f.write("t.inc", t.inc_bytes());
        f.write(on_disk, testing::tiny_png());
        std::ostringstream out, err;
        ASSERT_EQ(export_command({at(f, "t.txt"), "moodle-xml", "", false}, out, err), 0)
            << err.str();
        EXPECT_EQ(err.str().find("нет рядом с тестом"), std::string::npos) << err.str();
        EXPECT_NE(out.str().find("encoding=\"base64\""), std::string::npos);
    }
}

}  // namespace
}  // namespace ct::tool
