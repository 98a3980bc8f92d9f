// What the trainer's boxes cut off is a warning at the field, in the words a teacher reads: the
// slot, the box, how many lines are seen. The measure itself is tested against the window.
#include <gtest/gtest.h>

#include <array>

#include "core/utf8.h"
#include "tests/tools/tool_fixture.h"
#include "tools/check/question.h"

namespace ct::tool::testing {
namespace {

std::string repeated(const std::string& word, std::size_t characters) {
    std::string text;
    while (ct::utf8_length(text + word) <= characters) text += word;
    return text;
}

struct FitRow {
    const char* name;
    int slot;
    std::string text;
    std::array<std::string, 6> options;
    std::string key;
    int column;
    std::string message;  // empty: no finding at all
};

const FitRow kFits[] = {
    {"everything_fits", 0, "Сколько будет 2 + 3?", {"4", "5", "", "", "", ""}, "2", 0, ""},
    {"question_text_cut",
     0,
     repeated("ЖШЩМ ", 494),
     {"4", "5", "", "", "", ""},
     "2",
     6,
     "А1: текст вопроса не помещается в окне тренажёра: видно 15 строк из 20; сократите его "
     "или перенесите часть в рисунок вопроса"},
    {"option_cut",
     0,
     "Вопрос?",
     {"4", "", repeated("ЖШЩМЮ ", 50), "", "", ""},
     "1",
     600,
     "А1: вариант 3 не помещается в окне тренажёра: видно 2 строки из 3; сократите его"},
    {"main_answer_cut",
     60,
     "Кто?",
     {"", "", "", "", "", ""},
     "константинопольский патриарх фотий великий",
     800,
     "В1: основной ответ не помещается в поле ответа: после неверного ответа ученик увидит его "
     "не целиком; сократите его, а полное написание оставьте другим ответом"},
};

class Fits : public ::testing::TestWithParam<FitRow> {};

TEST_P(Fits, AreWarnedAtTheField) {
    const FitRow& row = GetParam();
    GoodTest t = good_test();
    std::vector<FieldProblem> problems;
    t.lines[row.slot] =
        compose_line({row.slot, row.text, row.options, row.key, "нет"}, problems).value();
    TempFolder folder;
    const Report r = check_written(folder, t.bytes(), t.inc_bytes());
    std::string all;
    for (const auto& d : r.sorted()) all += format_text(d) + "\n";
    if (row.message.empty()) {
        EXPECT_EQ(all, "");
    } else {
        EXPECT_EQ(all, "t.txt:" + std::to_string(row.slot + 1) + ":" + std::to_string(row.column) +
                           ": предупреждение: " + row.message + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Check, Fits, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool::testing
