// Which journal folder a start-up takes: the command line, the settings file, or none.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/journal_settings.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(JournalSettings, TheCommandLineWinsOverTheSettingsFile) {
    ct::test::TempWorkplace work;
    const auto root = work.root();
    // An absolute folder on every system, as UTF-8 text.
    const std::string a = ct::utf8_from_path(root / "share" / "9a");
    const std::string b = ct::utf8_from_path(root / "share" / "9b");
    const auto in = [&](std::string_view relative) { return root / ct::path_from_utf8(relative); };
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string file;                             // journal.ini, none when empty
        std::optional<std::filesystem::path> folder;  // nothing: off
        bool problem = false;
        std::string says = "";  // part of the problem's text
    };
    std::string past_line_100;
    for (int n = 0; n < 150; ++n) past_line_100 += "# комментарий\r\n";
    past_line_100 += "folder = j\r\n";
    const Row rows[] = {
        {"off by default", {}, "", std::nullopt},
        {"other arguments", {"-style", "fusion"}, "", std::nullopt},
        {"option", {"--journal=" + a}, "", ct::path_from_utf8(a)},
        {"option, two words", {"--journal", a}, "", ct::path_from_utf8(a)},
        {"option, no folder", {"--journal"}, "", std::nullopt, true},
        {"relative option", {"--journal=журнал"}, "", in("журнал")},
        {"file", {}, "\xEF\xBB\xBF# class 9a\r\nfolder = " + a + " \r\n", ct::path_from_utf8(a)},
        {"relative file", {}, "; x\nfolder=j\n", in("j")},
        {"file without folder", {}, "colour = red\n", std::nullopt, true, "нет строки «folder"},
        {"folder past line 100", {}, past_line_100, in("j")},
        // Notepad's "ANSI" on a Russian Windows: "журнал 9А" in Windows-1251, as the tests are.
        {"Windows-1251", {}, "folder = \xE6\xF3\xF0\xED\xE0\xEB 9\xC0\r\n", in("журнал 9А")},
        {"UTF-8", {}, "folder = журнал 9А\n", in("журнал 9А")},
        {"empty folder", {}, "folder =\n", std::nullopt, true, "не названа папка"},
        {"over 1 MiB",
         {},
         "folder = j\n" + std::string(1 << 20, '#'),
         std::nullopt,
         true,
         "больше 1 МиБ"},
        {"option wins", {"--journal=" + b}, "folder = " + a + "\n", ct::path_from_utf8(b)},
        {"empty option switches off", {"--journal="}, "folder = " + a + "\n", std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove(root / "journal.ini");
        if (!r.file.empty()) work.write("journal.ini", r.file);
        const ct::JournalChoice choice = ct::choose_journal(r.arguments, work.place());
        EXPECT_EQ(choice.folder, r.folder);
        EXPECT_EQ(!choice.problem.empty(), r.problem) << choice.problem;
        EXPECT_NE(choice.problem.find(r.says), std::string::npos) << choice.problem;
    }
}

}  // namespace
