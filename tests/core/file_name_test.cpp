// Names as a school's files bring them: Cyrillic folders and tests, names unpacked from a Windows
// archive in Windows-1251, and characters Linux allows in a name.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/label_buttons.h"
#include "core/loading.h"
#include "core/opening.h"
#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ct::test::cp;

// The text the instructions window was given, without its line end.
std::string instructions_shown(const ct::test::RecordingDesk& desk) {
    const std::string shown = "instructions ";
    for (const auto& entry : desk.log) {
        if (entry.rfind(shown, 0) == 0)
            return entry.substr(shown.size(), entry.rfind(" @") - shown.size());
    }
    return "(not shown)";
}

struct ListedName {
    const char* row;
    std::string name;      // the bytes of the test's file name
    std::string readable;  // what the list shows
};
void PrintTo(const ListedName& r, std::ostream* os) { *os << r.row; }

class ListedTest : public testing::TestWithParam<ListedName> {};

// The list reports the file's own name, and loading, opening and the instructions use exactly
// that file. A name read out of a file is still confined to its folder (see the picture rows of
// the opening tests); this one came from the folder itself.
TEST_P(ListedTest, LoadsOpensAndInstructsFromTheFileItself) {
    const auto& row = GetParam();
    ct::test::TempWorkplace work;
    ct::RunState s;
    ct::test::RecordingDesk desk(s);
    const fs::path tests = work.place().tests();

    if (!ct::test::system_allows_file_name(row.name)) {
        // Windows: no folder can list such a name, and loading it reads no file, not even the
        // one a drive or stream reading of it would point at.
        for (const char* other : {"a", "b.txt", "a.txt"})
            work.write_test(other, ct::test::test_lines({0}));
        ct::load_test(s, desk, work.place(), row.name);
        EXPECT_EQ(s.loaded, 0);
        return;
    }
    const std::string stem = row.name.substr(0, row.name.size() - 4);
    {
        std::ofstream(tests / ct::path_from_utf8(row.name), std::ios::binary)
            << ct::test::question_line({.label = "А1 ", .text = "Что в файле?"}) << "\r\n";
        std::ofstream(tests / ct::path_from_utf8(stem + ".inc"), std::ios::binary)
            << cp("Удачи!") << "\r\n";
    }
    const auto listed = ct::list_files(tests, ct::kTestPattern);
    ASSERT_EQ(listed, std::vector<std::string>{row.name});
    EXPECT_EQ(ct::readable_name(listed[0]), row.readable);

    ct::load_test(s, desk, work.place(), listed[0]);
    EXPECT_EQ(s.loaded, 1);
    ct::open_question(s, desk, work.place(), 0);
    EXPECT_EQ(s.view.text.rfind("Что в файле?", 0), 0u) << s.view.text;
    desk.clear();
    ct::click_instructions(s, desk, work.place(), listed[0]);
    EXPECT_EQ(instructions_shown(desk), "Удачи!");
}

INSTANTIATE_TEST_SUITE_P(
    Names, ListedTest,
    testing::Values(ListedName{"Cyrillic", "Физика.txt", "Физика.txt"},
                    ListedName{"Windows1251", cp("Физика.txt"), "Физика.txt"},
                    // 0x98 is the one byte Windows-1251 leaves undefined.
                    ListedName{"Windows1251UndefinedByte", cp("Тест") + "\x98.txt",
                               "Тест\uFFFD.txt"},
                    // An overlong "0" and a UTF-16 surrogate are no UTF-8 either.
                    ListedName{"OverlongUtf8", "\xC0\xB0.txt", "А°.txt"},
                    ListedName{"Surrogate", "\xED\xA0\x80.txt", "н\u00A0Ђ.txt"},
                    ListedName{"Colon", "a:b.txt", "a:b.txt"},
                    ListedName{"Backslash", "a\\b.txt", "a\\b.txt"}),
    [](const auto& info) { return std::string(info.param.row); });

TEST(NamesFromFiles, StayConfinedToTheirFolder) {
    ct::test::TempWorkplace work;
    for (const char* name : {"a:b.jpg", "a\\b.jpg"}) {
        if (ct::test::system_allows_file_name(name)) work.write(std::string("tests/") + name, "x");
        EXPECT_FALSE(ct::find_in_folder(work.place().tests(), name)) << name;
        EXPECT_FALSE(
            ct::find_in_folder(work.place().tests(), name, ct::TrailingBlanks::MayBeDropped))
            << name;
    }
    for (const char* name : {"..", ".", "", "../t.txt", "/t.txt"})
        EXPECT_FALSE(ct::find_listed(work.place().tests(), name)) << name;
}

// A working folder named in Cyrillic, as on a Russian school's desktop: the test, its picture, its
// instructions and the background picture that Tfon.ini names are all found there.
TEST(CyrillicFolder, HoldsAWholeWorkplace) {
    ct::test::TempWorkplace outer;
    const ct::Workplace place{outer.root() / ct::path_from_utf8("Мои тесты")};
    fs::create_directories(place.tests());
    fs::create_directories(place.testback());
    const auto put = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    };
    auto lines = ct::test::test_lines({0});
    lines[0] = ct::test::question_line(
        {.label = "А1 ", .text = "Что на рисунке?", .picture = "Рисунок.jpg"});
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    put(place.tests() / ct::path_from_utf8("Физика.txt"), bytes);
    put(place.tests() / ct::path_from_utf8("Физика.inc"), cp("Удачи!") + "\r\n");
    put(place.tests() / ct::path_from_utf8("Рисунок.jpg"), "picture");
    put(place.testback() / ct::path_from_utf8("Фон.jpg"), "background");

    ASSERT_EQ(ct::list_files(place.tests(), ct::kTestPattern),
              std::vector<std::string>{"Физика.txt"});
    ct::RunState s;
    ct::test::RecordingDesk desk(s);
    ct::load_test(s, desk, place, "Физика.txt");
    EXPECT_EQ(s.loaded, 1);
    desk.clear();
    ct::open_question(s, desk, place, 0);
    const std::string picture =
        ct::utf8_from_path(place.tests() / ct::path_from_utf8("Рисунок.jpg"));
    EXPECT_EQ(desk.log, std::vector<std::string>{"picture " + picture});
    EXPECT_EQ(s.view.picture, picture);
    desk.clear();
    ct::click_instructions(s, desk, place, "физика.TXT");
    EXPECT_EQ(instructions_shown(desk), "Удачи!");

    // The name Tfon.ini gives, in either letter case.
    for (const char* name : {"Фон.jpg", "ФОН.JPG"}) {
        const auto background = ct::find_in_folder(place.testback(), name);
        ASSERT_TRUE(background) << name;
        EXPECT_EQ(ct::utf8_from_path(background->filename()), "Фон.jpg");
        EXPECT_EQ(ct::utf8_from_path(*background),
                  ct::utf8_from_path(place.testback() / ct::path_from_utf8("Фон.jpg")));
    }
}

}  // namespace
