// What a teacher, a download or a damaged disk can leave in tests/ under a test's name: each
// loads and opens without a crash, without a word to the user, and within a few MiB of memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/instructions.h"
#include "core/label_buttons.h"
#include "core/loading.h"
#include "core/opening.h"
#include "core/question_line.h"
#include "core/utf8.h"
#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/recording_desk.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ct::test::cp;
using ct::test::put_at;
using ct::test::question_line;
using ct::test::RecordingDesk;
using ct::test::slot_range;
using ct::test::TempWorkplace;
using ct::test::test_lines;

const std::string kLoadingNow = " @З а г р у ж а ю";
const std::string kNul(1, '\0');
constexpr std::uintmax_t kGibibyte = 1u << 30;
constexpr long kMemoryBoundKib = 32 * 1024;

// Defaults are what a file that gives nothing shows: no slot, no time, and В10 opened empty.
struct HostileTest {
    const char* name;
    // Puts something at tests/t.txt, the name the user selected.
    std::function<void(const TempWorkplace&)> make;
    // Runs after loading and before opening: the file changing under the program.
    std::function<void(const TempWorkplace&)> between = nullptr;
    int loaded = 0;
    std::vector<int> visible = {};
    std::optional<std::string> minutes = "";  // nothing: whatever the bytes of line 80 are
    int open = 69;                            // the slot opened after loading
    std::optional<std::string> text = "";     // question text without its padding blanks
    std::optional<std::string> key = "";      // answers(0) without its padding blanks
    bool image_visible = true;                // an empty picture field is not "нет"
    std::vector<std::string> pictures = {};   // files in tests/ handed to the picture loader
    bool needs_unreadable = false;            // the row means nothing when the file can be read
};
void PrintTo(const HostileTest& row, std::ostream* os) { *os << row.name; }

std::string unpadded(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::vector<int> visible_slots(const ct::RunState& s) {
    std::vector<int> out;
    for (int i = 0; i < ct::kSlotCount; ++i) {
        if (s.slots[i].visible) out.push_back(i);
    }
    return out;
}

void write_lines(const TempWorkplace& work, const std::vector<std::string>& lines) {
    work.write_test("t.txt", lines);
}

fs::path test_file(const TempWorkplace& work) { return work.place().tests() / "t.txt"; }

// A JPEG renamed to .txt, or a disk sector of garbage: every byte value, CR and LF included.
// The two lead bytes of the captions are left out so that no line names a slot by chance.
void junk(const TempWorkplace& work) {
    std::mt19937 random(1251);
    std::string bytes(256 * 1024, '\0');
    for (auto& b : bytes) {
        do {
            b = static_cast<char>(random() & 0xFF);
        } while (b == '\xC0' || b == '\xC2');
    }
    work.write("tests/t.txt", bytes);
}

// NUL bytes where text is: in the question, the key, the picture name, a label, the time line.
void nul_bytes(const TempWorkplace& work) {
    auto lines = test_lines({0, 1});
    lines[0] = question_line(
        {.label = "А1 ", .text = "Вопрос", .options = {"да"}, .key = "1", .picture = "a.jpg"});
    lines[0] = put_at(lines[0], 8, kNul);
    lines[0] = put_at(lines[0], ct::kKeyColumn + 1, kNul);
    lines[0] += kNul + "x";
    lines[1] = put_at(lines[1], 4, kNul);
    lines[79] = "45" + kNul;
    write_lines(work, lines);
    work.write("tests/a.jpg", "picture");  // what the name means if cut at its NUL
}

const std::string kFiftyName = std::string(46, 'p') + ".jpg";

// Line 1 is the question of А1 (key "24"), `columns` long because of its picture field.
std::function<void(const TempWorkplace&)> line_ending_in(std::size_t columns, std::string picture) {
    return [columns, picture](const TempWorkplace& work) {
        auto lines = test_lines({0});
        lines[0] =
            question_line({.label = "А1 ", .text = "Вопрос", .key = "24", .picture = picture});
        ASSERT_EQ(lines[0].size(), columns);
        write_lines(work, lines);
        work.write("tests/a", "picture of 1 character");
        work.write("tests/" + kFiftyName, "picture of 50 characters");
        work.write("tests/" + kFiftyName + "Z", "picture of 51 characters");
    };
}

void illustration_is_a_pipe(const TempWorkplace& work) {
    auto lines = test_lines({0});
    lines[0] = question_line({.label = "А1 ", .picture = "p.jpg"});
    write_lines(work, lines);
    ct::test::make_named_pipe(work.place().tests() / "p.jpg");
}

// A full test, then short lines up to the size limit: only the first 101 are ever read.
void lines_up_to_the_limit(const TempWorkplace& work) {
    auto lines = test_lines(slot_range(0, 69));
    std::size_t bytes = 0;
    for (const auto& line : lines) bytes += line.size() + 2;
    while (bytes + 16 < ct::kMaxTextFileBytes) {
        lines.push_back("line " + std::to_string(lines.size() + 1));
        bytes += lines.back().size() + 2;
    }
    write_lines(work, lines);
}

void changed_question(const TempWorkplace& work) {
    auto lines = test_lines({5, 69});
    lines[69] = question_line({.label = "В10", .text = "Новый вопрос", .key = "новый"});
    write_lines(work, lines);
}

// The peak memory, in KiB, that loading t.txt and opening slot `k` add.
long peak_growth_kib(const ct::Workplace& place, int k) {
    ct::RunState s;
    RecordingDesk desk(s);
    return ct::test::peak_growth_kib(
        [&] {
            ct::load_test(s, desk, place, "absent.txt");
            ct::open_question(s, desk, place, k);
        },
        [&] {
            ct::load_test(s, desk, place, "t.txt");
            ct::open_question(s, desk, place, k);
        });
}

class HostileTestFile : public testing::TestWithParam<HostileTest> {};

TEST_P(HostileTestFile, LoadsAndOpensWithWhatItHas) {
    const auto& row = GetParam();
    TempWorkplace work;
    row.make(work);
    if (row.needs_unreadable && std::ifstream(test_file(work)).is_open())
        GTEST_SKIP() << "this user reads files without read permission (root)";

    const long growth = peak_growth_kib(work.place(), row.open);
    std::cout << "[ memory   ] " << row.name << ": peak grew by " << growth << " KiB\n";
    RecordProperty("peak_growth_kib", std::to_string(growth));
    EXPECT_GE(growth, 0) << "the measuring child failed";
    EXPECT_LT(growth, kMemoryBoundKib);

    ct::RunState s;
    RecordingDesk desk(s);
    ct::load_test(s, desk, work.place(), "t.txt");

    EXPECT_EQ(desk.log,
              (std::vector<std::string>{"repaint" + kLoadingNow, "pause 500" + kLoadingNow}));
    EXPECT_EQ(s.loaded, row.loaded);
    EXPECT_EQ(visible_slots(s), row.visible);
    if (row.minutes) {
        EXPECT_EQ(s.minutes, *row.minutes);
    }
    EXPECT_TRUE(ct::is_utf8(s.minutes));
    EXPECT_TRUE(s.timer_on);

    if (row.between) row.between(work);
    desk.clear();
    ct::open_question(s, desk, work.place(), row.open);

    std::vector<std::string> effects;
    for (const auto& picture : row.pictures)
        effects.push_back("picture " + work.test_path(picture));
    if (row.open >= ct::kFirstPartB) effects.push_back("focus");
    EXPECT_EQ(desk.log, effects);
    EXPECT_EQ(visible_slots(s), row.visible) << "opening never changes the set of slots";
    EXPECT_EQ(s.current, row.open);
    if (row.text) {
        EXPECT_EQ(unpadded(s.view.text), *row.text);
    }
    if (row.key) {
        EXPECT_EQ(unpadded(s.answers[0]), *row.key);
    }
    EXPECT_EQ(s.view.image_visible, row.image_visible);
    EXPECT_TRUE(ct::is_utf8(s.view.text));
    for (int n = 0; n < ct::kOptionCount; ++n) {
        EXPECT_TRUE(ct::is_utf8(s.view.options[n]));
        EXPECT_LE(ct::utf8_length(s.view.options[n]), 50u);
        EXPECT_TRUE(ct::is_utf8(s.answers[n]));
    }
}

HostileTest columns_row(const char* name, std::size_t columns, const std::string& picture,
                        bool image_visible, std::vector<std::string> pictures) {
    return {.name = name,
            .make = line_ending_in(columns, picture),
            .loaded = 1,
            .visible = {0},
            .minutes = "120",
            .open = 0,
            .text = "Вопрос",
            .key = "24",
            .image_visible = image_visible,
            .pictures = std::move(pictures)};
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileTestFile,
    testing::Values(
        HostileTest{.name = "EmptyFile", .make = [](auto& w) { w.write("tests/t.txt", ""); }},
        HostileTest{.name = "BinaryJunk",
                    .make = junk,
                    .minutes = std::nullopt,
                    .text = std::nullopt,
                    .key = std::nullopt},
        // A picture name cut at its NUL would be another file, a.jpg, which is not shown.
        HostileTest{.name = "NulBytesInsideLines",
                    .make = nul_bytes,
                    .loaded = 1,
                    .visible = {0},
                    .minutes = "45" + kNul,
                    .open = 0,
                    .text = "Во" + kNul + "рос",
                    .key = "1" + kNul},
        HostileTest{.name = "LinesUpToTheSizeLimit",
                    .make = lines_up_to_the_limit,
                    .loaded = 70,
                    .visible = slot_range(0, 69),
                    .minutes = "120",
                    .text = "Вопрос 70",
                    .key = "ответ",
                    .image_visible = false},
        // The line ends with the key: there is no picture field.
        columns_row("Columns849", 849, "", true, {}),
        columns_row("Columns850", 850, "a", true, {"a"}),
        columns_row("Columns852", 852, "нет", false, {}),
        columns_row("Columns899", 899, kFiftyName, true, {kFiftyName}),
        // Column 900 is never read: the name is its first 50 characters.
        columns_row("Columns900", 900, kFiftyName + "Z", true, {kFiftyName}),
        HostileTest{.name = "FolderNamedLikeATest",
                    .make = [](auto& w) { w.write_test("t.txt/t.txt", test_lines({0})); }},
        HostileTest{.name = "Unreadable",
                    .make =
                        [](auto& w) {
                            write_lines(w, test_lines({0, 69}));
                            ct::test::make_unreadable(test_file(w));
                        },
                    .needs_unreadable = true},
        // Opening it would wait for a writer that never comes.
        HostileTest{.name = "NamedPipe",
                    .make = [](auto& w) { ct::test::make_named_pipe(test_file(w)); }},
        // One line that never ends.
        HostileTest{.name = "LinkToAnEndlessDevice",
                    .make = [](auto& w) { ct::test::link_to_endless_device(test_file(w)); }},
        // The picture loader would wait on it like the reader on a test file.
        HostileTest{.name = "IllustrationIsANamedPipe",
                    .make = illustration_is_a_pipe,
                    .loaded = 1,
                    .visible = {0},
                    .minutes = "120",
                    .open = 0},
        HostileTest{.name = "DeletedAfterLoading",
                    .make =
                        [](auto& w) {
                            write_lines(w, test_lines({0, 69}));
                        },
                    .between = [](auto& w) { fs::remove(test_file(w)); },
                    .loaded = 2,
                    .visible = {0, 69},
                    .minutes = "120"},
        HostileTest{.name = "ChangedOnDiskAfterLoading",
                    .make =
                        [](auto& w) {
                            write_lines(w, test_lines({0, 69}));
                        },
                    .between = changed_question,
                    .loaded = 2,
                    .visible = {0, 69},
                    .minutes = "120",
                    .text = "Новый вопрос",
                    .key = "новый",
                    .image_visible = false}),
    [](const auto& info) { return std::string(info.param.name); });

// A test or instructions file over the size limit is refused by its size at once, in the
// trainer's words, and the run stays as it was; the limit itself is still read.
struct OversizedFile {
    const char* name;
    const char* file;     // in tests/
    std::uintmax_t size;  // sparse: the first line's start, then NUL bytes
    bool refused;
};
void PrintTo(const OversizedFile& row, std::ostream* os) { *os << row.name; }

class OversizedFiles : public testing::TestWithParam<OversizedFile> {};

TEST_P(OversizedFiles, AreRefusedBeforeTheyAreRead) {
    const auto& row = GetParam();
    TempWorkplace work;
    write_lines(work, test_lines({0, 1}));
    ct::RunState s;
    RecordingDesk desk(s);
    ct::load_test(s, desk, work.place(), "t.txt");
    ct::open_question(s, desk, work.place(), 1);
    const ct::RunState before = s;
    fs::resize_file(work.write(std::string("tests/") + row.file, cp(" В10 ")), row.size);
    desk.clear();

    const bool test = std::string(row.file) == "t.txt";
    if (test)
        ct::load_test(s, desk, work.place(), "t.txt");
    else
        ct::click_instructions(s, desk, work.place(), "t.txt");

    const std::string caption = test ? kLoadingNow : " @И н с т р у к ц и я";
    const std::string refusal = test ? ct::kTestTooLarge : ct::kInstructionsTooLarge;
    if (row.refused) {
        EXPECT_EQ(desk.log,
                  (std::vector<std::string>{"repaint" + caption, "message " + refusal + caption,
                                            "pause 500" + caption}));
        EXPECT_EQ(s.loaded, before.loaded);
        EXPECT_EQ(s.current, before.current);
        EXPECT_EQ(s.view.text, before.view.text);
        EXPECT_EQ(s.timer_on, before.timer_on);
    } else {
        ASSERT_EQ(desk.log.size(), test ? 2u : 3u);
        EXPECT_EQ(desk.log[1].find("message"), std::string::npos);
        if (test) {
            EXPECT_EQ(visible_slots(s), std::vector<int>{69});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, OversizedFiles,
    testing::Values(OversizedFile{"TestOf2GiB", "t.txt", 2 * kGibibyte, true},
                    OversizedFile{"TestOneByteOver", "t.txt", ct::kMaxTextFileBytes + 1, true},
                    OversizedFile{"TestAtTheLimit", "t.txt", ct::kMaxTextFileBytes, false},
                    OversizedFile{"InstructionsOf2GiB", "t.inc", 2 * kGibibyte, true},
                    OversizedFile{"InstructionsAtTheLimit", "t.inc", ct::kMaxTextFileBytes, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HostileInstructions {
    const char* name;
    std::function<void(const TempWorkplace&)> make;  // puts something at tests/t.inc
    std::string text;
};
void PrintTo(const HostileInstructions& row, std::ostream* os) { *os << row.name; }

class HostileInstructionsFile : public testing::TestWithParam<HostileInstructions> {};

TEST_P(HostileInstructionsFile, OpensTheWindowWithWhatItHas) {
    TempWorkplace work;
    write_lines(work, test_lines({0}));
    GetParam().make(work);
    ct::RunState s;
    RecordingDesk desk(s);

    ct::click_instructions(s, desk, work.place(), "t.txt");

    ASSERT_EQ(desk.log.size(), 3u);
    EXPECT_EQ(desk.log[1].substr(0, 13), "instructions ");
    EXPECT_EQ(desk.log[1].substr(13, desk.log[1].rfind(" @") - 13), GetParam().text);
    EXPECT_EQ(desk.log[2], "pause 500 @И н с т р у к ц и я");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileInstructionsFile,
    testing::Values(
        HostileInstructions{"Empty", [](auto& w) { w.write("tests/t.inc", ""); }, ""},
        // One line as long as the file may be is shown as far as a window holds it: 64 KiB.
        HostileInstructions{
            "OneLineWithoutLineEnd",
            [](auto& w) { fs::resize_file(w.write("tests/t.inc", "abc"), ct::kMaxTextFileBytes); },
            "abc" + std::string(64 * 1024 - 3, '\0')},
        HostileInstructions{"Folder",
                            [](auto& w) { fs::create_directory(w.place().tests() / "t.inc"); }, ""},
        HostileInstructions{"NamedPipe",
                            [](auto& w) { ct::test::make_named_pipe(w.place().tests() / "t.inc"); },
                            ""},
        HostileInstructions{
            "LinkToAnEndlessDevice",
            [](auto& w) { ct::test::link_to_endless_device(w.place().tests() / "t.inc"); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
