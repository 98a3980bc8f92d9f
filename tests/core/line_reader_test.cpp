// Text in memory is split into lines by the same rule as a file read by LineReader.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures.h"

namespace {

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
        const cttest::TempWorkplace dir;
        const auto path = dir.write("t.txt", text);
        ct::LineReader reader(path, 100);
        std::vector<std::string> from_file;
        for (std::string line; reader.next(line);) from_file.push_back(line);
        EXPECT_EQ(from_memory(text), from_file);
    }
}

}  // namespace
