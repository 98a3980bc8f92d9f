// What reaches a terminal from a hostile field: every control character made visible, and the
// one a check names.
#include <gtest/gtest.h>

#include <string>

#include "tools/check/foreign_chars.h"
#include "tools/findings/terminal_text.h"

namespace {

using namespace std::string_literals;

TEST(TerminalText, ControlCharactersAreWrittenVisibly) {
    const struct {
        std::string text, shown;
    } rows[] = {
        {"ответ 42", "ответ 42"},
        {"\x1B[2J", "\\e[2J"},                     // clears the screen
        {"\x1B]0;title\x07", "\\e]0;title\\x07"},  // retitles the terminal
        {"a\0b"s, "a\\x00b"},                      // NUL does not end the text
        {"tab\there\r\nnext", "tab\\there\\r\\nnext"},
        {"del\x7F", "del\\x7F"},
        {"\x01\x1F", "\\x01\\x1F"},
        {"C:\\tests\\t.txt", "C:\\tests\\t.txt"},          // a backslash stays itself
        {"\xC2\x9B[2J", "\\u009B[2J"},                     // a C1 control
        {"\xED\xA0\x80 \xFF", "\\xED\\xA0\\x80 \\xFF"},    // broken UTF-8
        {"\xC2\xA0\xE2\x80\x94", "\xC2\xA0\xE2\x80\x94"},  // other text: unchanged
        // Invisible, yet they join, select or turn around what stands beside them.
        {"a\u200Db", "a\\u200Db"},                                         // zero-width joiner
        {"\u2764\uFE0F", "\u2764\\uFE0F"},                                 // VS16
        {"\u202Eтxt.exe", "\\u202Eтxt.exe"},                               // right-to-left override
        {"\u2066x\u2069 \u200F\u061C", "\\u2066x\\u2069 \\u200F\\u061C"},  // isolates, marks
        {"\uFEFF\u200B\u2060", "\\uFEFF\\u200B\\u2060"},                   // zero-width spaces
    };
    for (const auto& row : rows)
        EXPECT_EQ(ct::tool::terminal_text(row.text), row.shown) << row.shown;
}

// In a message a lone invisible character is named, never shown as the empty «».
TEST(TerminalText, InvisibleCharactersAreNamedInMessages) {
    const struct {
        const char* character;
        const char* shown;
    } rows[] = {
        {"\u200D", "соединитель нулевой ширины (U+200D)"},
        {"\uFE0F", "селектор вида эмодзи (U+FE0F)"},
        {"\u202E", "разворот письма справа налево (U+202E)"},
        {"\u2067", "невидимый знак U+2067"},
        {"\u00A0", "неразрывный пробел"},
        {"λ", "«λ»"},
    };
    for (const auto& row : rows) EXPECT_EQ(ct::tool::shown_character(row.character), row.shown);
}

TEST(TerminalText, FirstControlIsNamedWithItsOffset) {
    const struct {
        std::string text;
        std::size_t at;
        std::string name;
    } rows[] = {
        {"без управляющих", std::string::npos, ""},
        {"x\x1B[2J", 1, "ESC"},
        {"\x07", 0, "BEL"},
        {"ab\0"s, 2, "NUL"},
        {"\x7F", 0, "DEL"},
        {"a\tb\x1B", 3, "ESC"},  // a tab is a blank
        {"\x01", 0, "U+0001"},
    };
    for (const auto& row : rows) {
        const ct::tool::ControlCharacter c = ct::tool::first_control(row.text);
        EXPECT_EQ(c.at, row.at) << row.name;
        EXPECT_EQ(c.name, row.name);
    }
}

}  // namespace
