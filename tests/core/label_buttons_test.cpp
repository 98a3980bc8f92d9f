// "Инструкция", "Настройки" and "Выход".

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/label_buttons.h"
#include "tests/support/fixtures.h"
#include "tests/support/param_names.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::cp;
using ct::test::describe;
using ct::test::RecordingDesk;

const std::string kShowing = " @И н с т р у к ц и я";

struct InstructionsRow {
    std::string name;
    std::string selected;
    std::vector<std::pair<std::string, std::string>> files;  // tests/<name>, UTF-8 content
    std::string shown;
};
void PrintTo(const InstructionsRow& row, std::ostream* os) { *os << row.name; }

class Instructions : public testing::TestWithParam<InstructionsRow> {};

TEST_P(Instructions, ShowsTheFirstFiveLinesJoined) {
    const auto& row = GetParam();
    ct::test::TempWorkplace work;
    for (const auto& [name, content] : row.files) work.write("tests/" + name, cp(content));
    ct::RunState s;
    RecordingDesk desk(s);

    ct::click_instructions(s, desk, work.place(), row.selected);

    EXPECT_EQ(desk.log, (std::vector<std::string>{"repaint" + kShowing,
                                                  "instructions " + row.shown + kShowing,
                                                  "pause 500" + kShowing}));
    EXPECT_EQ(describe(s), describe(ct::RunState{}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, Instructions,
    testing::Values(
        InstructionsRow{"SevenLines",
                        "algebra.txt",
                        {{"algebra.inc", "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\n"}},
                        "l1l2l3l4l5"},
        InstructionsRow{
            "TwoLinesRunTogether", "algebra.txt", {{"algebra.inc", "abc\r\ndef"}}, "abcdef"},
        InstructionsRow{"Cyrillic",
                        "физика.txt",
                        {{"физика.inc", "Читайте \r\nвнимательно\r\n"}},
                        "Читайте внимательно"},
        InstructionsRow{"LastFourCharactersCut",
                        "physics.txt2",
                        {{"physics..inc", "dots"}, {"physics.inc", "plain"}},
                        "dots"},
        InstructionsRow{"OtherLetterCase", "Algebra.TXT", {{"algebra.inc", "found"}}, "found"},
        InstructionsRow{"EmptyFile", "algebra.txt", {{"algebra.inc", ""}}, ""},
        InstructionsRow{"MissingFile", "algebra.txt", {{"algebra.txt", "a test"}}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(Instructions, NothingSelectedShowsTheMessageInstead) {
    ct::test::TempWorkplace work;
    ct::RunState s;
    RecordingDesk desk(s);

    ct::click_instructions(s, desk, work.place(), "");

    EXPECT_EQ(desk.log, (std::vector<std::string>{"repaint" + kShowing,
                                                  "message Сначала выберите тест!" + kShowing,
                                                  "pause 500" + kShowing}));
    EXPECT_EQ(s.caption(ct::Button::Instructions), "Инструкция");
}

// "Настройки" gives its caption back before the dialog opens; "Выход" never gives it back.
TEST(LabelButtons, SettingsAndExitPauseBeforeTheirAction) {
    ct::RunState s;
    RecordingDesk desk(s);
    ct::click_settings(s, desk);
    ct::click_exit(s, desk);
    EXPECT_EQ(desk.log, (std::vector<std::string>{
                            "repaint @Н а с т р о й к и", "pause 500 @Н а с т р о й к и",
                            "settings", "repaint @До в с т р е ч и!",
                            "pause 500 @До в с т р е ч и!", "exit @До в с т р е ч и!"}));
}

}  // namespace
