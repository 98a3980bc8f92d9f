// The program as a teacher runs it: exit status, text and JSON output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform_fixtures.h"
#include "tool_fixture.h"

namespace ct::tool::testing {
namespace {

struct Outcome {
    int status;
    std::string out;
};

Outcome run(const std::string& args) {
    const cttest::ProgramRun r = cttest::run_program(CTPREP_TOOL, args);
    return Outcome{r.status, r.out};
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

TEST_F(CommandLine, ExitStatusTellsCleanErrorsAndUnusableArguments) {
    EXPECT_EQ(run("check " + path("t.txt")).status, 0);
    EXPECT_EQ(run("check " + path("bad.txt")).status, 1);
    EXPECT_EQ(run("check " + folder.path().string()).status, 1);
    EXPECT_EQ(run("check").status, 2);
    EXPECT_EQ(run("check " + path("none.txt")).status, 2);
    EXPECT_EQ(run("check --verbose " + path("t.txt")).status, 2);
    EXPECT_EQ(run("frobnicate").status, 2);
    EXPECT_EQ(run("build " + path("s.toml")).status, 2);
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
    ASSERT_EQ(run("build " + path("s.toml") + " -o " + path("t.txt")).status, 0);
    EXPECT_EQ(folder.read("t.txt"), good_test().bytes());
    EXPECT_EQ(folder.read("t.inc"), good_test().inc_bytes());
}

}  // namespace
}  // namespace ct::tool::testing
