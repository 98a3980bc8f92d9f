#include "tools/banks/bank.h"

#include <cstdio>

#include "core/utf8.h"
#include "tools/banks/html_text.h"

namespace ct::tool {

std::string fraction_text(double f) {
    char s[32];
    std::snprintf(s, sizeof s, "%.7g", f);
    return s;
}

std::string question_label(const BankQuestion& q, int number) {
    // Moodle names a question without a name by its text.
    const std::string& title = q.name.empty() ? q.text : q.name;
    constexpr std::size_t kTitleCharacters = 40;
    const std::string label = "№" + std::to_string(number);
    return title.empty() ? label : label + " «" + first_characters(title, kTitleCharacters) + "»";
}

void note_conversion(const PlainText& p, const BankQuestion& q, int number, const std::string& what,
                     const std::string& file, Report& report) {
    const int line = std::max(q.at.line, 1), column = std::max(q.at.column, 1);
    const std::string who = "вопрос " + question_label(q, number) + ": ";
    if (!p.dropped_tags.empty())
        report.warning(file, line, column,
                       who + "из " + what + " убрана разметка " + tag_list(p.dropped_tags) +
                           ": в тесте текст без оформления");
    if (p.joined_lines)
        report.warning(file, line, column,
                       who + "переводы строк " + what +
                           " заменены пробелами: строку тест разрывает только перед «1)»–«6)»");
}

}  // namespace ct::tool
