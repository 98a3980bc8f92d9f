// The line reader under every test file and instructions file: the three line ends, lines cut at
// a byte limit, from the disk and from memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_reader.h"
#include "core/memory_files.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

using ct::test::TempWorkplace;

struct Reading {
    std::string name;
    std::string bytes;
    std::size_t keep;
    std::vector<std::string> lines;
};
void PrintTo(const Reading& row, std::ostream* os) { *os << row.name; }

std::vector<std::string> read_all(const std::filesystem::path& path, std::size_t keep) {
    ct::LineReader reader(path, keep);
    std::vector<std::string> lines;
    std::string line = "stale";
    while (reader.next(line)) lines.push_back(line);
    EXPECT_EQ(line, "") << "a failed read leaves the empty text";
    EXPECT_FALSE(reader.next(line)) << "the end stays the end";
    return lines;
}

class LineReading : public testing::TestWithParam<Reading> {};

TEST_P(LineReading, SplitsAndCutsLines) {
    TempWorkplace work;
    const auto path = work.write("tests/t.txt", GetParam().bytes);
    EXPECT_EQ(read_all(path, GetParam().keep), GetParam().lines);
}

// The memory seam the fuzzers read through gives every line exactly as the disk does, blocks
// and their edges included, and the folder look-ups find its files as they find the disk's.
TEST_P(LineReading, SameFromMemory) {
    const std::filesystem::path path = "/nowhere/tests/t.txt";
    const ct::MemoryFiles files{{path.native(), GetParam().bytes}};
    ct::set_memory_files(&files);
    EXPECT_EQ(ct::find_in_folder("/nowhere/tests", "T.TXT"), path);
    EXPECT_EQ(read_all(path, GetParam().keep), GetParam().lines);
    EXPECT_FALSE(ct::LineReader("/nowhere/tests/other.txt", 899).is_open());
    ct::set_memory_files(nullptr);
}

constexpr std::size_t kBuffer = 65536;  // the reader's buffer: lines ending across its edge

INSTANTIATE_TEST_SUITE_P(
    Files, LineReading,
    testing::Values(
        Reading{"CrLf", "a\r\nbc\r\n", 899, {"a", "bc"}},
        Reading{"LoneCr", "a\rb\r", 899, {"a", "b"}}, Reading{"LoneLf", "a\nb\n", 899, {"a", "b"}},
        Reading{"LfCrIsTwoEnds", "a\n\rb", 899, {"a", "", "b"}},
        Reading{"EmptyLines", "\r\n\r\n\n", 899, {"", "", ""}},
        Reading{"LastLineWithoutEnd", "a\r\nb", 899, {"a", "b"}}, Reading{"EmptyFile", "", 899, {}},
        Reading{"CutAtKeepRestSkipped", "abcdef\r\nxy\rz", 3, {"abc", "xy", "z"}},
        Reading{"KeepZero", "abc\r\n\r\nd", 0, {"", "", ""}},
        Reading{"CrLastInBufferLfFirstInNext",
                std::string(kBuffer - 1, 'x') + "\r\ny",
                kBuffer,
                {std::string(kBuffer - 1, 'x'), "y"}},
        Reading{"CrLfFirstInNextBuffer",
                std::string(kBuffer, 'x') + "\r\ny",
                kBuffer + 1,
                {std::string(kBuffer, 'x'), "y"}},
        Reading{"CrLastByteOfBufferAndFile", std::string(kBuffer - 1, 'x') + "\r", 2, {"xx"}},
        Reading{"LongLineCutAcrossBuffers",
                std::string(3 * kBuffer + 7, 'x') + "\r\nz\r\n",
                899,
                {std::string(899, 'x'), "z"}}),
    [](const auto& info) { return info.param.name; });

TEST(LineReading, MissingFileHasNoLines) {
    TempWorkplace work;
    ct::LineReader reader(work.place().tests() / "nope.txt", 899);
    EXPECT_FALSE(reader.is_open());
    std::string line = "stale";
    EXPECT_FALSE(reader.next(line));
    EXPECT_EQ(line, "");
}

// Text in memory is split into lines by the same rule as a file read by LineReader.
std::vector<std::string> from_memory(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    for (std::string_view line; ct::next_line(text, pos, line);) out.emplace_back(line);
    return out;
}

TEST(NextLine, SplitsAsTheFileReaderDoes) {
    const char* const kTexts[] = {"",         "a",    "a\n",      "a\r\nb",   "a\rb\r",
                                  "\r\n\r\n", "\n\r", "a\r\r\nb", "a\n\nb\n", "\r"};
    for (const char* text : kTexts) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        const TempWorkplace dir;
        const auto path = dir.write("t.txt", text);
        ct::LineReader reader(path, 100);
        std::vector<std::string> from_file;
        for (std::string line; reader.next(line);) from_file.push_back(line);
        EXPECT_EQ(from_memory(text), from_file);
    }
}

}  // namespace
