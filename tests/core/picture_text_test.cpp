// A teacher's words for a picture: the companion file's name, its reading, and the question
// that opens with them.

#include "core/picture_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/opening.h"
#include "tests/support/fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::question_line;
using ct::test::RecordingDesk;
using ct::test::TempWorkplace;

TEST(PictureText, NamedLikeThePictureWithItsOwnExtension) {
    EXPECT_EQ(ct::picture_text_name("ris1.png"), "ris1.alt");
    EXPECT_EQ(ct::picture_text_name("схема.цепи.jpg"), "схема.цепи.alt");
    EXPECT_EQ(ct::picture_text_name("без_точки"), "без_точки.alt");
}

struct TextRow {
    std::string name;
    std::string companion;  // tests/<companion name> and its bytes; no name: none written
    std::string bytes;
    std::string read;
};
void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }

class PictureTextFile : public testing::TestWithParam<TextRow> {};

TEST_P(PictureTextFile, ReadAsWords) {
    const TextRow& row = GetParam();
    TempWorkplace work;
    const auto picture = work.write("tests/ris.png", "picture bytes");
    if (!row.companion.empty()) work.write("tests/" + row.companion, row.bytes);
    EXPECT_EQ(ct::read_picture_text(picture), row.read);
}

const std::string kLong(3 * ct::kMaxPictureTextBytes, 'x');
// "Ж" in UTF-8 is two bytes: a limit that falls inside one drops the half.
const std::string kLongLetters = [] {
    std::string s = "a";
    for (std::size_t i = 0; i < ct::kMaxPictureTextBytes; ++i) s += "Ж";
    return s;
}();

INSTANTIATE_TEST_SUITE_P(
    Files, PictureTextFile,
    testing::Values(
        TextRow{"none", "", "", ""},
        TextRow{"utf8", "ris.alt", "Схема цепи: батарея и лампа.", "Схема цепи: батарея и лампа."},
        TextRow{"windows_1251", "ris.alt", "\xD1\xF5\xE5\xEC\xE0 \xF6\xE5\xEF\xE8", "Схема цепи"},
        TextRow{"bom_and_lines_joined", "ris.alt", "\xEF\xBB\xBFПервая\r\n  вторая\n\nтретья\n",
                "Первая вторая третья"},
        TextRow{"only_blanks", "ris.alt", " \t\r\n  \r\n", ""},
        TextRow{"letter_case_as_on_windows", "RIS.ALT", "Парабола", "Парабола"},
        TextRow{"cut_at_the_limit", "ris.alt", kLong, std::string(ct::kMaxPictureTextBytes, 'x')},
        TextRow{"cut_never_splits_a_letter", "ris.alt", kLongLetters,
                kLongLetters.substr(0, ct::kMaxPictureTextBytes - 1)}),
    testing::PrintToStringParamName());

// The words go with the picture the question shows: a picture without a companion file has none,
// and one that cannot be shown leaves the picture and its words as they were.
TEST(PictureText, FollowsThePictureShown) {
    TempWorkplace work;
    work.write("tests/ris.png", "picture bytes");
    work.write("tests/ris.alt", "Треугольник ABC");
    work.write("tests/ris2.png", "picture bytes");
    work.write_test("t.txt", {question_line({.label = "А1 ", .picture = "ris.png"}),
                              question_line({.label = "А2 ", .picture = "ris2.png"}),
                              question_line({.label = "А3 ", .picture = "gone.png"})});
    ct::RunState s;
    s.testfile = "t.txt";
    RecordingDesk desk(s);
    const struct {
        int slot;
        bool decodes;
        const char* words;
    } steps[] = {{0, true, "Треугольник ABC"},
                 {1, true, ""},
                 {0, true, "Треугольник ABC"},
                 {2, true, "Треугольник ABC"},
                 {1, false, "Треугольник ABC"}};
    for (const auto& step : steps) {
        desk.pictures_load = step.decodes;
        ct::open_question(s, desk, work.place(), step.slot);
        EXPECT_EQ(s.view.picture_text, step.words) << "slot " << step.slot;
    }
}

}  // namespace
