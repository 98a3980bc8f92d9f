// What the tool prints to a terminal: no byte of a hostile file's names or fields can drive it.
#include <gtest/gtest.h>

#include "tools/findings/diagnostic.h"

namespace ct::tool {
namespace {

TEST(Diagnostic, TerminalLinesHoldNoControlCharacter) {
    Report report;
    report.error("t\x1B]0;title\x07.txt", 61, 800, "в ответе «\x1B[2J\r\nподделка: ок»");
    EXPECT_EQ(format_text(report),
              "t\\e]0;title\\x07.txt:61:800: ошибка: в ответе «\\e[2J\\r\\nподделка: ок»\n");
    // The JSON form escapes by its own rules and keeps the text as it is.
    EXPECT_NE(format_json(report).find("\\u001b[2J\\r\\n"), std::string::npos);
}

}  // namespace
}  // namespace ct::tool
