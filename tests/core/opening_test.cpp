// A click on a slot: the line it reads, the view it switches to, and the illustration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/opening.h"
#include "core/question_line.h"
#include "core/utf8.h"
#include "tests/support/fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::describe;
using ct::test::question_line;
using ct::test::RecordingDesk;
using ct::test::TempWorkplace;

// Line n of this test holds "Вопрос n" and options "n.1" to "n.6", key "n" and no picture.
std::vector<std::string> numbered_lines(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        const std::string s = std::to_string(n);
        lines.push_back(
            question_line({.label = ct::caption_text(n - 1),
                           .text = "Вопрос " + s,
                           .options = {s + ".1", s + ".2", s + ".3", s + ".4", s + ".5", s + ".6"},
                           .key = "ключ " + s}));
    }
    return lines;
}

std::string padded(const std::string& utf8) {
    return utf8 + std::string(50 - ct::utf8_length(utf8), ' ');
}

class OpenSlot : public testing::TestWithParam<int> {
  protected:
    OpenSlot() { work.write_test("t.txt", numbered_lines(70)); }
    TempWorkplace work;
};

// Opening one kind of question after the other kind: the whole view switches, and only what a
// part A question does not own stays as the part B question left it.
TEST_P(OpenSlot, ReadsItsLineAndSwitchesTheView) {
    const int k = GetParam();
    const bool part_b = k >= ct::kFirstPartB;
    const std::string n = std::to_string(k + 1);
    ct::RunState s;
    s.testfile = "t.txt";
    RecordingDesk desk(s);
    ct::open_question(s, desk, work.place(), part_b ? 0 : 65);
    s.view.option_background[2] = ct::kSelection;
    s.view.entry = "typed";
    s.view.check_enabled = false;
    ct::RunState expected = s;
    desk.clear();

    ct::open_question(s, desk, work.place(), k);

    auto& v = expected.view;
    for (auto& slot : expected.slots) slot.background = ct::kWhite;
    expected.slots[k].background = ct::kSelection;
    expected.current = static_cast<std::int16_t>(k);
    v.text = "Вопрос " + n + std::string(494 - 7 - n.size(), ' ');
    for (int i = 0; i < 6; ++i) v.options[i] = padded(n + "." + std::to_string(i + 1));
    v.option_background.fill(ct::kWhite);
    v.check_visible = v.check_enabled = true;
    v.image_visible = false;
    v.options_visible = v.instruction_visible = !part_b;
    v.entry_visible = v.hint_visible = part_b;
    expected.answers[0] = padded("ключ " + n);
    if (part_b) {
        v.entry.clear();
        for (int i = 1; i < 6; ++i) expected.answers[i] = v.options[i];
    }
    EXPECT_EQ(describe(s), describe(expected));
    EXPECT_EQ(desk.log, part_b ? std::vector<std::string>{"focus"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Slots, OpenSlot, testing::Values(0, 1, 29, 59, 60, 64, 69),
                         [](const auto& info) {
                             return info.param < 60 ? "A" + std::to_string(info.param + 1)
                                                    : "B" + std::to_string(info.param - 59);
                         });

TEST(OpenSlot, MissingLineOrFileGivesAnEmptyQuestion) {
    TempWorkplace work;
    work.write_test("short.txt", {question_line({.label = "А1 ", .text = "x", .key = "1"})});
    for (const std::string testfile : {"short.txt", "gone.txt"}) {
        ct::RunState s;
        s.testfile = testfile;
        s.answers = {"a0", "a1", "a2", "a3", "a4", "a5"};
        s.view.picture = "before.jpg";
        s.view.image_visible = false;
        RecordingDesk desk(s);

        ct::open_question(s, desk, work.place(), 61);

        EXPECT_EQ(s.view.text, "") << testfile;
        EXPECT_EQ(s.view.options, (std::array<std::string, 6>{})) << testfile;
        EXPECT_EQ(s.answers, (std::array<std::string, 6>{})) << testfile;
        // An empty picture field is not "нет": the picture display shows what it showed.
        EXPECT_TRUE(s.view.image_visible) << testfile;
        EXPECT_EQ(s.view.picture, "before.jpg") << testfile;
        EXPECT_TRUE(s.view.entry_visible) << testfile;
        EXPECT_EQ(desk.log, std::vector<std::string>{"focus"}) << testfile;
    }
}

struct PictureRow {
    std::string name;
    std::string field;               // UTF-8, ends the line
    std::vector<std::string> files;  // written relative to the working folder
    bool decodes;                    // what the desk's picture loader answers
    bool visible;
    std::string loaded;  // file handed to the desk, relative to tests/; "" none
    bool replaces;       // the picture changes to it
};
void PrintTo(const PictureRow& row, std::ostream* os) { *os << row.name; }

class Illustration : public testing::TestWithParam<PictureRow> {};

TEST_P(Illustration, FollowsThePictureField) {
    const auto& row = GetParam();
    TempWorkplace work;
    for (const auto& file : row.files) work.write(file, "picture bytes");
    work.write_test("t.txt", {question_line({.label = "А1 ", .picture = row.field})});
    ct::RunState s;
    s.testfile = "t.txt";
    s.view.picture = "before.jpg";
    s.view.image_visible = !row.visible;
    RecordingDesk desk(s);
    desk.pictures_load = row.decodes;

    ct::open_question(s, desk, work.place(), 0);

    EXPECT_EQ(s.view.image_visible, row.visible);
    const std::string path = work.test_path(row.loaded);
    EXPECT_EQ(desk.log, row.loaded.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{"picture " + path});
    EXPECT_EQ(s.view.picture, row.replaces ? path : "before.jpg");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Illustration,
    testing::Values(
        PictureRow{"NoPicture", "нет", {}, true, false, "", false},
        PictureRow{"NoPictureFollowedByABlank", "нет ", {}, true, true, "", false},
        PictureRow{"Found", "рис1.jpg", {"tests/рис1.jpg"}, true, true, "рис1.jpg", true},
        PictureRow{"TrailingBlanks", "a.jpg   ", {"tests/a.jpg"}, true, true, "a.jpg", true},
        PictureRow{"OtherLetterCase", "Рис.JPG", {"tests/рис.jpg"}, true, true, "рис.jpg", true},
        PictureRow{
            "OtherLetterCaseYo", "ЁЛКА.jpg", {"tests/ёлка.JPG"}, true, true, "ёлка.JPG", true},
        PictureRow{"Missing", "b.jpg", {"tests/a.jpg"}, true, true, "", false},
        PictureRow{"CannotBeDecoded", "a.jpg", {"tests/a.jpg"}, false, true, "a.jpg", false},
        PictureRow{"OutOfTheFolder", "../secret.jpg", {"secret.jpg"}, true, true, "", false},
        PictureRow{"IntoASubfolder", "sub/a.jpg", {"tests/sub/a.jpg"}, true, true, "", false},
        PictureRow{"ParentAlone", "..", {}, true, true, "", false},
        PictureRow{
            "BackslashSeparator", "sub\\a.jpg", {"tests/sub\\a.jpg"}, true, true, "", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
