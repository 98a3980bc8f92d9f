#include <algorithm>

#include "core/question_line.h"
#include "tools/banks/gift_writer.h"
#include "tools/source/source_writer.h"

namespace ct::tool {
namespace {

// GIFT's own characters and the backslash itself, written with a backslash; an item of a list
// starts a line, as \n. Brackets stay as they are: every text is written after its [moodle].
std::string escaped(const std::string& s, bool breaks) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (breaks && i > 0 && s[i - 1] == ' ' && c >= '1' && c <= '6' && i + 1 < s.size() &&
            s[i + 1] == ')')
            out += "\\n";
        if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// "\n" in any text of the question: GIFT reads it as a line break.
bool has_backslash_n(const BankQuestion& q) {
    if (q.text.find("\\n") != std::string::npos) return true;
    return std::any_of(q.answers.begin(), q.answers.end(),
                       [](const BankAnswer& a) { return a.text.find("\\n") != std::string::npos; });
}

// An answer that opens with "%" would be read as its weight ("%50%"), and GIFT has no escape
// for it: a weight of its own in front keeps the text as text.
std::string weighed(const BankAnswer& a, bool right) {
    const std::string text = escaped(a.text, false);
    if (!a.text.starts_with('%')) return text;
    return (right ? "%100%" : "%0%") + text;
}

void write_answers(const BankQuestion& q, std::string& out) {
    switch (q.kind) {
        case Kind::TrueFalse:
            out += !q.answers.empty() && q.answers[0].fraction > 0 ? "TRUE\n" : "FALSE\n";
            break;
        case Kind::Choice:
            for (const auto& a : q.answers) {
                if (q.single) {
                    out += (a.fraction > 0 ? "=" : "~") + weighed(a, a.fraction > 0) + "\n";
                } else {
                    out += "~%" + fraction_text(a.fraction) + "%" + escaped(a.text, false) + "\n";
                }
            }
            break;
        default:
            for (const auto& a : q.answers) out += "=" + weighed(a, true) + "\n";
            break;
    }
}

}  // namespace

std::string write_gift(const Bank& bank, const std::string& category, const std::string& file,
                       Report& report) {
    std::string out = "$CATEGORY: $course$/top/" + category + "\n";
    for (const auto& q : bank.questions) {
        auto warn = [&](int column, const std::string& message) {
            report.warning(file, q.at.line, column, "вопрос " + q.name + ": " + message);
        };
        for (const auto& p : q.pictures)
            warn(kPictureColumn,
                 "рисунок «" + p.name + "» в GIFT не переносится: выгрузите тест в Moodle XML");
        if (has_backslash_n(q))
            warn(kTextColumn,
                 "«\\n» в GIFT читается как перевод строки: проверьте вопрос после "
                 "загрузки в Moodle");
        // [moodle] before the text, so that a text that opens with "[html]" stays text.
        out += "\n::" + escaped(q.name, false) + "::[moodle]" + escaped(q.text, true) + " {\n";
        write_answers(q, out);
        out += "}\n";
    }
    // A blank line first, so that the mark is no part of the last question.
    return with_written_mark(out + "\n", "//");
}

}  // namespace ct::tool
