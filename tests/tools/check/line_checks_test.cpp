// A line with one character too few or too many in one field: check blames that field.
#include <gtest/gtest.h>

#include "tests/tools/tool_fixture.h"
#include "tools/check/question.h"

namespace ct::tool::testing {
namespace {

struct Field {
    const char* name;  // as the message calls it
    int first;         // its first column
};

const Field kFields[] = {
    {"текст вопроса (столбцы 6–499)", 6}, {"вариант 1 (столбцы 500–549)", 500},
    {"вариант 2 (столбцы 550–599)", 550}, {"вариант 3 (столбцы 600–649)", 600},
    {"вариант 4 (столбцы 650–699)", 650}, {"вариант 5 (столбцы 700–749)", 700},
    {"вариант 6 (столбцы 750–799)", 750}, {"ключ (столбцы 800–849)", 800},
};

std::string full_line(std::array<std::string, 6> options) {
    Question q{0, "Сколько будет 2 + 3?", options, "12", "нет"};
    std::vector<FieldProblem> problems;
    return compose_line(q, problems).value();
}

// The message about line 1's picture field, or what check said instead.
std::string alignment_message(const std::string& line) {
    GoodTest t = good_test();
    t.lines[0] = line;
    TempFolder folder;
    std::string all;
    for (const auto& d : check_written(folder, t.bytes(), t.inc_bytes()).sorted()) {
        if (d.line == 1 && d.column == 850) return d.message;
        all += format_text(d) + "\n";
    }
    return "no alignment message:\n" + all;
}

TEST(ShiftedLine, BlamesTheFieldThatLostOrGainedACharacter) {
    const std::string line = full_line({"один", "два", "три", "четыре", "пять", "шесть"});
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.name);
        std::string shorter = line, longer = line;
        shorter.erase(static_cast<std::size_t>(f.first), 1);
        longer.insert(static_cast<std::size_t>(f.first), "x");
        EXPECT_NE(alignment_message(shorter).find("на 1 столбец влево: похоже, поле «" +
                                                  std::string(f.name) + "» короче"),
                  std::string::npos)
            << alignment_message(shorter);
        EXPECT_NE(alignment_message(longer).find("на 1 столбец вправо: похоже, поле «" +
                                                 std::string(f.name) + "» длиннее"),
                  std::string::npos)
            << alignment_message(longer);
    }
}

// Empty fields after the shortened one show no shift of their own.
TEST(ShiftedLine, EmptyFieldsDoNotTakeTheBlame) {
    std::string line = full_line({"один", "два", "три", "четыре", "", ""});
    line.erase(10, 1);
    EXPECT_NE(alignment_message(line).find("поле «текст вопроса (столбцы 6–499)» короче"),
              std::string::npos)
        << alignment_message(line);
}

}  // namespace
}  // namespace ct::tool::testing
