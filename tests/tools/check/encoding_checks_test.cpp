// Mistakes in the bytes of a whole file: the encoding and the line ends.
#include <gtest/gtest.h>

#include <functional>

#include "core/cp1251.h"
#include "tests/tools/tool_fixture.h"

namespace ct::tool::testing {
namespace {

struct Row {
    const char* name;
    std::function<void(std::string& test, std::string& inc)> mistake;
    std::string expected;  // how the one diagnostic, as check prints it, begins
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"utf8", [](std::string& t, std::string&) { t = decode_cp1251(t); },
         "t.txt:1:2: ошибка: текст записан в UTF-8"},
        {"utf8_with_mark",
         [](std::string& t, std::string&) { t = "\xEF\xBB\xBF" + decode_cp1251(t); },
         "t.txt:1:1: ошибка: текст записан в UTF-8 с меткой EF BB BF"},
        {"mark_before_windows_1251", [](std::string& t, std::string&) { t = "\xEF\xBB\xBF" + t; },
         "t.txt:1:1: ошибка: файл начинается с метки UTF-8"},
        {"utf8_instructions", [](std::string&, std::string& i) { i = decode_cp1251(i); },
         "t.inc:1:1: ошибка: текст записан в UTF-8"},
        {"byte_0x98", [](std::string& t, std::string&) { t[12] = '\x98'; },
         "t.txt:1:13: ошибка: байт 0x98 не обозначает никакого знака"},
        {"linux_line_ends",
         [](std::string& t, std::string&) {
             std::string out;
             for (char c : t) {
                 if (c != '\r') out += c;
             }
             t = out;
         },
         "t.txt:1:853: ошибка: строка оканчивается одним знаком LF (как в Linux), а нужна пара CR "
         "LF (так же оканчиваются ещё строк: 79)"},
        {"lone_cr", [](std::string& t, std::string&) { t.erase(t.find("\r\n") + 1, 1); },
         "t.txt:1:853: ошибка: строка оканчивается одним знаком CR"},
        {"last_line_without_end", [](std::string& t, std::string&) { t.resize(t.size() - 2); },
         "t.txt:80:3: ошибка: последняя строка не завершена парой CR LF"},
        {"instructions_without_end", [](std::string&, std::string& i) { i.resize(i.size() - 2); },
         "t.inc:2:14: ошибка: последняя строка не завершена парой CR LF"},
    };
    return table;
}

class BrokenBytes : public ::testing::TestWithParam<Row> {};

TEST_P(BrokenBytes, NamesTheMistakeOnce) {
    const GoodTest good = good_test();
    std::string test = good.bytes(), inc = good.inc_bytes();
    GetParam().mistake(test, inc);
    TempFolder folder;
    const auto found = check_written(folder, test, inc).sorted();
    std::string all;
    for (const auto& d : found) all += format_text(d) + "\n";
    ASSERT_EQ(found.size(), 1u) << all;
    EXPECT_EQ(format_text(found[0]).rfind(GetParam().expected, 0), 0u) << format_text(found[0]);
}

INSTANTIATE_TEST_SUITE_P(Check, BrokenBytes, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool::testing
