// A teacher's folder and tests named in Cyrillic, as on a Russian school's computer, given to the
// tool on its command line: on Windows these names reach the tool only as UTF-16.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/file_name.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/tool_fixture.h"

namespace ct::tool::testing {
namespace {

namespace fs = std::filesystem;

void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CyrillicFolder, ChecksExportsAndBuildsThere) {
    TempFolder root;
    const fs::path folder = root.path() / path_from_utf8("Мои тесты");
    fs::create_directory(folder);
    const auto file = [&](const char* name) { return folder / path_from_utf8(name); };
    const auto arg = [&](const char* name) { return ct::test::quoted(utf8_from_path(file(name))); };
    const auto run = [](const std::string& args) {
        return ct::test::run_program(CTPREP_TOOL, args);
    };
    GoodTest good = good_test();
    put(file("Физика.txt"), good.bytes());
    put(file("Физика.inc"), good.inc_bytes());
    put(file("graph.png"), tiny_png());
    const std::string folder_arg = ct::test::quoted(utf8_from_path(folder));

    const auto checked = run("check " + folder_arg);
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("проверено тестов: 1; ошибок: 0"), std::string::npos) << checked.out;

    ASSERT_EQ(run("export " + arg("Физика.txt") + " -o " + arg("Физика.toml")).status, 0);
    ASSERT_EQ(run("build " + arg("Физика.toml") + " -o " + arg("Химия.txt")).status, 0);
    EXPECT_EQ(ct::test::read_file(file("Химия.txt")), good.bytes());
    EXPECT_EQ(ct::test::read_file(file("Химия.inc")), good.inc_bytes());

    // A mistake is named by the file's own name, in UTF-8 whatever the console's code page.
    good.lines[0][1] = 'A';
    put(file("Ошибка.txt"), good.bytes());
    const auto broken = run("check " + folder_arg);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find(utf8_from_path(file("Ошибка.txt")) + ":1:2: ошибка"),
              std::string::npos)
        << broken.out;
}

}  // namespace
}  // namespace ct::tool::testing
