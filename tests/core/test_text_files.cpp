// Windows-1251 text and the line reader under every test file and instructions file.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cp1251.h"
#include "fixtures.h"
#include "line_reader.h"
#include "memory_files.h"
#include "param_names.h"
#include "utf8.h"

namespace {

using cttest::TempWorkplace;

struct Decoding {
    std::string bytes, utf8;
};

class DecodeCp1251 : public testing::TestWithParam<Decoding> {};

TEST_P(DecodeCp1251, GivesTheUnicodeText) {
    EXPECT_EQ(ct::decode_cp1251(GetParam().bytes), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeCp1251,
                         testing::Values(Decoding{"A1 ", "A1 "}, Decoding{"\xC0\x31\x20", "А1 "},
                                         Decoding{"\xC2\xFF\xE0\xDF", "ВяаЯ"},
                                         Decoding{"\xED\xE5\xF2", "нет"},
                                         Decoding{"\xA8\xB8\xB9", "Ёё№"},
                                         Decoding{"\x88\x96\x97\xAB\xBB", "€–—«»"},
                                         Decoding{"\xA0", "\u00A0"}, Decoding{"\x98", "\uFFFD"},
                                         Decoding{std::string("a\0b", 3), std::string("a\0b", 3)}),
                         [](const auto& info) { return cttest::param_name(info.param.utf8); });

TEST(EncodeCp1251, EveryDefinedByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(ct::encode_cp1251(ct::decode_cp1251(byte)), byte) << "byte " << b;
    }
}

struct Encoding {
    std::string utf8;
    std::optional<std::string> bytes;
};

class EncodeCp1251 : public testing::TestWithParam<Encoding> {};

TEST_P(EncodeCp1251, GivesBytesOrNothing) {
    EXPECT_EQ(ct::encode_cp1251(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeCp1251,
    testing::Values(Encoding{"", ""}, Encoding{"Вопрос 1)", "\xC2\xEE\xEF\xF0\xEE\xF1 1)"},
                    Encoding{"日本", std::nullopt}, Encoding{"a\u00E9", std::nullopt},
                    Encoding{"\uFFFD", std::nullopt}, Encoding{"\xD0", std::nullopt},
                    Encoding{"\x80", std::nullopt}, Encoding{"\xD0\x41", std::nullopt},
                    Encoding{"\xF0\x9F\x98\x80", std::nullopt}),
    [](const auto& info) { return cttest::param_name(info.param.utf8); });

TEST(Utf8Length, CountsCharactersNotBytes) {
    EXPECT_EQ(ct::utf8_length(""), 0u);
    EXPECT_EQ(ct::utf8_length("А1 "), 3u);
    EXPECT_EQ(ct::utf8_length("ответ€"), 6u);
}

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

}  // namespace
