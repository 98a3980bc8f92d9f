// The program as a teacher runs it: exit status, text and JSON output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/journal_record.h"
#include "core/utf8.h"
#include "tests/tools/tool_fixture.h"

namespace ct::tool::testing {
namespace {

Outcome run(const std::string& args, ct::test::Capture capture = ct::test::Capture::Output) {
    return run_tool(args, capture);
}

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        GoodTest good = good_test();
        check_written(folder, good.bytes(), good.inc_bytes());
        good.lines[0][1] = 'A';
        folder.write("bad.txt", good.bytes());
        folder.write("bad.inc", good.inc_bytes());
    }
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    TempFolder folder;
};

// Build and import read UTF-8 by one rule: an overlong form or an encoded surrogate is refused
// by both, with one message at the character where it stands, and nothing is written.
TEST_F(CommandLine, BuildAndImportRefuseBrokenUtf8Alike) {
    const std::pair<const char*, const char*> kBroken[] = {
        {"overlong", "\xC0\xAF"}, {"surrogate", "\xED\xA0\x80"}, {"windows_1251", "\xE4\xE0"}};
    for (const auto& [name, bytes] : kBroken) {
        SCOPED_TRACE(name);
        folder.write("s.toml",
                     std::string("minutes = 30\n[[question]]\nslot = \"А1\"\ntext = \"ж") + bytes +
                         "\"\noptions = [\"1\"]\nkey = \"1\"\n");
        folder.write("b.gift", std::string("::q:: ж") + bytes + " {=да}\n");
        const auto message = [](const std::string& what) {
            return ": ошибка: файл не в кодировке UTF-8 (похоже, он сохранён в Windows-1251): "
                   "сохраните " +
                   what + " в UTF-8 и повторите команду\n";
        };
        const Outcome built =
            run_tool("build s.toml -o x.txt", ct::test::Capture::Errors, folder.path());
        EXPECT_EQ(built.status, 1);
        EXPECT_EQ(built.out, "s.toml:4:10" + message("исходник"));
        const Outcome imported =
            run_tool("import b.gift -o x.toml", ct::test::Capture::Errors, folder.path());
        EXPECT_EQ(imported.status, 1);
        EXPECT_EQ(imported.out, "b.gift:1:8" + message("файл банка"));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.txt"));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.toml"));
    }
}

TEST_F(CommandLine, ExitStatusTellsCleanErrorsAndUnusableArguments) {
    EXPECT_EQ(run("check " + path("t.txt")).status, 0);
    EXPECT_EQ(run("check " + path("bad.txt")).status, 1);
    EXPECT_EQ(run("check " + folder.path().string()).status, 1);
    EXPECT_EQ(run("check").status, 2);
    EXPECT_EQ(run("check " + path("none.txt")).status, 2);
    EXPECT_EQ(run("check --verbose " + path("t.txt")).status, 2);
    EXPECT_EQ(run("frobnicate").status, 2);
    EXPECT_EQ(run("build " + path("s.toml")).status, 2);
    EXPECT_EQ(run("build -o " + path("x.txt") + " " + path("a.toml") + " " + path("b.toml")).status,
              2);
    EXPECT_EQ(run("export --force").status, 2);
    EXPECT_EQ(run("").status, 2);
}

// The report verb end to end: a journal of one attempt and one broken file.
TEST_F(CommandLine, ReportReadsTheJournalAndWritesTheTablesAndThePage) {
    std::filesystem::create_directory(folder.path() / "journal");
    ct::JournalEntry e;
    e.student = "Иванова Анна";
    e.test = "t.txt";
    e.questions = {{0, true, true, "1", "1", 12}};
    e.points = 1;
    folder.write("journal/a.json", ct::journal_text(e));
    const Outcome clean =
        run_tool("report journal -o out", ct::test::Capture::Output, folder.path());
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_NE(clean.out.find("t.txt (SHA-256 …): попыток 1, вопросов 1"), std::string::npos)
        << clean.out;
    for (const char* name : {"students.csv", "questions.csv", "report.html"})
        EXPECT_NE(folder.read("out/" + std::string(name)).find("t.txt"), std::string::npos) << name;
    folder.write("journal/b.json", "{");
    const Outcome broken = run_tool("report journal", ct::test::Capture::Output, folder.path());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("b.json:1:2: не JSON"), std::string::npos) << broken.out;
}

TEST_F(CommandLine, HelpAndVersion) {
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* verb : {"check", "build", "export", "import", "report"}) {
        EXPECT_NE(help.out.find(verb), std::string::npos) << help.out;
        const Outcome verb_help = run(std::string(verb) + " --help");
        EXPECT_EQ(verb_help.status, 0);
        EXPECT_NE(verb_help.out.find(std::string("Использование: ctprep-tool ") + verb),
                  std::string::npos)
            << verb_help.out;
    }
    EXPECT_NE(run("export -h").out.find("--force"), std::string::npos);
    const Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("ctprep-tool ")) << version.out;
}

// Every line of a help that describes a key or an argument starts its description at one column,
// counted in characters, and no English label of the command-line library shows.
TEST_F(CommandLine, HelpIsRussianAndLinedUp) {
    for (const char* args :
         {"--help", "check --help", "build --help", "export --help", "import --help"}) {
        const std::string help = run(args).out;
        for (const char* english : {"INT", "TEXT", "Usage", "OPTIONS", "REQUIRED", "in ["})
            EXPECT_EQ(help.find(english), std::string::npos) << args << "\n" << help;
        std::size_t line_start = 0;
        while (line_start < help.size()) {
            const std::size_t end = help.find('\n', line_start);
            const std::string line = help.substr(line_start, end - line_start);
            line_start = end == std::string::npos ? help.size() : end + 1;
            if (!line.starts_with("  ")) continue;
            // The description starts after the first run of two or more blanks past the name.
            const std::size_t gap = line.find("  ", 2);
            ASSERT_NE(gap, std::string::npos) << line;
            const std::size_t text = line.find_first_not_of(' ', gap);
            EXPECT_EQ(ct::utf8_length(line.substr(0, text)), 30u) << args << "\n" << line;
        }
    }
}

TEST_F(CommandLine, UsageErrorsAreInRussian) {
    const struct {
        std::string args, said;
    } rows[] = {
        {"", "ctprep-tool: не указана команда"},
        {"frobnicate", "ctprep-tool: неизвестная команда frobnicate"},
        {"check", "ctprep-tool: не указано, что проверять"},
        {"check --verbose x", "ctprep-tool: неизвестный ключ --verbose"},
        {"build s.toml", "ctprep-tool: нужны исходник и -o файл теста"},
        {"export t.txt", "ctprep-tool: нужны файл теста и -o исходник"},
        {"report", "ctprep-tool: не указана папка журнала"},
        {"report /nonexistent/j", "ctprep-tool: нет такой папки: /nonexistent/j"},
        {"report . --attempts twice",
         "ctprep-tool: --attempts: «twice» — не одно из: all, best, first, last"},
        {"report . --csv tabs", "ctprep-tool: --csv: «tabs» — не одно из: comma, semicolon"},
        {"report . --from 25.12.2026", "ctprep-tool: «25.12.2026» — не дата вида 2026-12-25"},
        {"check /nonexistent/x", "ctprep-tool: нет такого файла или папки: /nonexistent/x"},
        {"import --minutes 0 b.xml -o s.toml",
         "ctprep-tool: --minutes: время теста в минутах — целое число от 1 до 9999, а не «0»"},
    };
    for (const auto& row : rows) {
        const Outcome r = run(row.args, ct::test::Capture::Errors);
        EXPECT_EQ(r.status, 2) << row.args;
        EXPECT_TRUE(r.out.starts_with(row.said + "\n")) << row.args << "\n" << r.out;
    }
}

TEST_F(CommandLine, TextNamesFileLineAndColumn) {
    const Outcome r = run("check " + folder.path().string());
    EXPECT_NE(r.out.find(path("bad.txt") + ":1:2: ошибка: латинская буква «A»"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("проверено тестов: 2; ошибок: 1, предупреждений: 0"), std::string::npos)
        << r.out;
}

TEST_F(CommandLine, JsonListsTheSameDiagnostics) {
    const Outcome r = run("check --json " + path("bad.txt") + " " + path("t.txt"));
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["errors"], 1);
    EXPECT_EQ(doc["warnings"], 0);
    ASSERT_EQ(doc["diagnostics"].size(), 1u);
    const auto& d = doc["diagnostics"][0];
    EXPECT_EQ(d["file"], path("bad.txt"));
    EXPECT_EQ(d["line"], 1);
    EXPECT_EQ(d["column"], 2);
    EXPECT_EQ(d["level"], "error");
}

TEST_F(CommandLine, ExportThenBuildWritesTheTestAgain) {
    ASSERT_EQ(run("export " + path("t.txt") + " -o " + path("s.toml")).status, 0);
    std::filesystem::remove(folder.path() / "t.txt");
    std::filesystem::remove(folder.path() / "t.inc");
    const Outcome built = run("build " + path("s.toml") + " -o " + path("t.txt"));
    ASSERT_EQ(built.status, 0);
    EXPECT_EQ(built.out, "записаны " + path("t.txt") + " и " + path("t.inc") +
                             ": вопросов части А — 2, части В — 1; время теста — 30 мин\n");
    EXPECT_EQ(folder.read("t.txt"), good_test().bytes());
    EXPECT_EQ(folder.read("t.inc"), good_test().inc_bytes());
}

}  // namespace
}  // namespace ct::tool::testing
