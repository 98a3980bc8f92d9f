// Which journal folder a start-up takes: the command line, the settings file, or none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "journal_settings.h"

namespace {

TEST(JournalSettings, TheCommandLineWinsOverTheSettingsFile) {
    cttest::TempWorkplace work;
    const auto root = work.root();
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        const char* file;    // journal.ini, or nullptr for none
        std::string folder;  // empty: off
        bool problem;
    };
    const Row rows[] = {
        {"off by default", {}, nullptr, "", false},
        {"other arguments", {"-style", "fusion"}, nullptr, "", false},
        {"option", {"--journal=/share/9a"}, nullptr, "/share/9a", false},
        {"option, two words", {"--journal", "/share/9a"}, nullptr, "/share/9a", false},
        {"option, no folder", {"--journal"}, nullptr, "", true},
        {"relative option", {"--journal=журнал"}, nullptr, (root / "журнал").string(), false},
        {"file", {}, "\xEF\xBB\xBF# class 9a\r\nfolder = /share/9a \r\n", "/share/9a", false},
        {"relative file", {}, "; x\nfolder=j\n", (root / "j").string(), false},
        {"file without folder", {}, "colour = red\n", "", true},
        {"option wins", {"--journal=/share/9b"}, "folder = /share/9a\n", "/share/9b", false},
        {"empty option switches off", {"--journal="}, "folder = /share/9a\n", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove(root / "journal.ini");
        if (r.file) work.write("journal.ini", r.file);
        const ct::JournalChoice choice = ct::choose_journal(r.arguments, work.place());
        EXPECT_EQ(choice.folder.value_or("").string(), r.folder);
        EXPECT_EQ(!choice.problem.empty(), r.problem) << choice.problem;
    }
}

}  // namespace
