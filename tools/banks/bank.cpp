#include "bank.h"

#include <cstdio>

#include "html_text.h"

namespace ct::tool {

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string fraction_text(double f) {
    char s[32];
    std::snprintf(s, sizeof s, "%.7g", f);
    return s;
}

std::string question_label(const BankQuestion& q, int number) {
    return q.name.empty() ? "№" + std::to_string(number) : "«" + q.name + "»";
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
