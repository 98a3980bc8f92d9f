#include <gtest/gtest.h>

#include "core/start_place.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Three folders of one computer: where the shortcut starts, where the program lies and the
// user's own folder, each holding what the case puts there.
struct Computer {
    ct::test::TempFolder disk;
    ct::StartFolders folders{disk.path() / "working", disk.path() / "program", disk.path() / "own"};

    Computer() {
        for (const auto& f : {folders.working, folders.program}) fs::create_directories(f);
    }
    void make(const fs::path& folder, std::string_view sub) const {
        fs::create_directories(folder / std::string(sub));
    }
};

struct PlaceCase {
    const char* name;
    std::vector<std::string> working;  // the folders in the working folder
    std::vector<std::string> program;  // and beside the program
    bool at_program;                   // the program's folder is chosen
    bool told;                         // a message is shown at start
};

class Places : public testing::TestWithParam<PlaceCase> {};

TEST_P(Places, WorkingFolderFirstThenTheProgramsThenAMessage) {
    const auto& c = GetParam();
    Computer pc;
    for (const auto& f : c.working) pc.make(pc.folders.working, f);
    for (const auto& f : c.program) pc.make(pc.folders.program, f);
    const ct::StartPlace start = ct::choose_start_place({}, pc.folders);
    EXPECT_EQ(start.place.root, c.at_program ? pc.folders.program : pc.folders.working);
    EXPECT_EQ(start.problem.empty(), !c.told) << start.problem;
    if (c.told) {
        // Where it looked, both folders, and what to do.
        EXPECT_NE(start.problem.find(pc.folders.working.string()), std::string::npos);
        EXPECT_NE(start.problem.find(pc.folders.program.string()), std::string::npos);
        EXPECT_NE(start.problem.find("«Рабочая папка»"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Start, Places,
    testing::Values(
        PlaceCase{"both_here", {"tests", "testback"}, {"tests", "testback"}, false, false},
        PlaceCase{"only_testback_here", {"testback"}, {"tests", "testback"}, false, false},
        PlaceCase{"only_tests_here", {"tests"}, {}, false, false},
        PlaceCase{"none_here_beside_program", {}, {"tests", "testback"}, true, false},
        PlaceCase{"none_here_tests_beside_program", {}, {"tests"}, true, false},
        PlaceCase{"none_anywhere", {}, {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OwnFolder, SamplesCopiedOnceAndTheUsersFilesKept) {
    Computer pc;
    const auto write = [&](std::string_view relative, std::string_view bytes) {
        pc.disk.write(relative, bytes);
    };
    write("program/tests/fizika.txt", "sample");
    write("program/testback/Tfon.ini", "nebo.jpg\r\n");
    pc.make(pc.folders.working, "tests");  // the own folder wins over the working folder

    const ct::StartPlace first = ct::choose_start_place({"--own-folder"}, pc.folders);
    EXPECT_EQ(first.problem, "");
    EXPECT_EQ(first.place.root, pc.folders.own);
    EXPECT_TRUE(fs::is_regular_file(pc.folders.own / "tests" / "fizika.txt"));
    EXPECT_TRUE(fs::is_regular_file(pc.folders.own / "testback" / "Tfon.ini"));

    // The user's own choice and tests stay, even when the program brings newer samples.
    write("own/testback/Tfon.ini", "mine.jpg\r\n");
    write("own/tests/mine.txt", "mine");
    fs::remove(pc.folders.own / "tests" / "fizika.txt");
    write("program/testback/Tfon.ini", "newer.jpg\r\n");
    EXPECT_EQ(ct::choose_start_place({"--own-folder"}, pc.folders).problem, "");
    EXPECT_TRUE(fs::is_regular_file(pc.folders.own / "tests" / "mine.txt"));
    EXPECT_FALSE(fs::exists(pc.folders.own / "tests" / "fizika.txt"));
    EXPECT_EQ(pc.disk.read("own/testback/Tfon.ini"), "mine.jpg\r\n");

    // A folder the user removed comes back from the samples.
    fs::remove_all(pc.folders.own / "testback");
    EXPECT_EQ(ct::choose_start_place({"--own-folder"}, pc.folders).problem, "");
    EXPECT_EQ(pc.disk.read("own/testback/Tfon.ini"), "newer.jpg\r\n");
    EXPECT_FALSE(fs::exists(pc.folders.own / ".testback.partial"));
}

TEST(OwnFolder, AFileInItsPlaceIsTold) {
    Computer pc;
    pc.make(pc.folders.program, "tests");
    pc.disk.write("own", "a file where the folder should be");
    const ct::StartPlace start = ct::choose_start_place({"--own-folder"}, pc.folders);
    EXPECT_NE(start.problem.find(pc.folders.own.string()), std::string::npos) << start.problem;
}

struct TestsCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* tests;  // relative to the disk; the folder made before the start
    bool told;
};

class TestsFolder : public testing::TestWithParam<TestsCase> {};

TEST_P(TestsFolder, TakenFromTheOptionAndToldWhenMissing) {
    const auto& c = GetParam();
    Computer pc;
    pc.make(pc.folders.working, "testback");
    pc.make(pc.disk.path(), "class");
    const ct::StartPlace start = ct::choose_start_place(
        [&] {
            std::vector<std::string> args;
            for (auto a : c.arguments) {
                const auto at = a.find("DISK");
                if (at != std::string::npos) a.replace(at, 4, pc.disk.path().string());
                args.push_back(a);
            }
            return args;
        }(),
        pc.folders);
    EXPECT_EQ(start.place.root, pc.folders.working);
    EXPECT_EQ(start.place.tests().lexically_normal(),
              (pc.disk.path() / c.tests).lexically_normal());
    EXPECT_EQ(start.problem.empty(), !c.told) << start.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Start, TestsFolder,
    testing::Values(TestsCase{"absolute", {"--tests=DISK/class"}, "class", false},
                    TestsCase{"two_words", {"--tests", "DISK/class"}, "class", false},
                    TestsCase{"relative_to_the_place", {"--tests=../class"}, "class", false},
                    TestsCase{"missing", {"--tests=DISK/gone"}, "gone", true},
                    TestsCase{"none_given", {}, "working/tests", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
