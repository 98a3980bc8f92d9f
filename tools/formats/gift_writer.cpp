#include "formats.h"
#include "outgoing.h"
#include "question_line.h"

namespace ct::tool {
namespace {

// GIFT's own characters and the backslash itself, written with a backslash; an item of a list
// starts a line, as \n.
std::string escaped(const std::string& s, bool breaks) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (breaks && i > 0 && s[i - 1] == ' ' && c >= '1' && c <= '6' && i + 1 < s.size() &&
            s[i + 1] == ')')
            out += "\\n";
        if (std::string_view("~=#{}:[]\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string write_gift(const Source& source, const std::string& category, const std::string& test,
                       Report& report) {
    std::string out = "$CATEGORY: $course$/top/" + category + "\n";
    for (const auto& sq : source.questions) {
        const Question& q = sq.question;
        const auto o = outgoing(q, test, report);
        if (!o) continue;
        const std::string slot = trim_right(caption_text(q.slot));
        auto warn = [&](int column, const std::string& message) {
            report.warning(test, q.slot + 1, column, "вопрос " + slot + ": " + message);
        };
        if (q.picture != "нет")
            warn(kPictureColumn,
                 "рисунок «" + q.picture + "» в GIFT не переносится: выгрузите тест в Moodle XML");
        bool backslash_n = q.text.find("\\n") != std::string::npos;
        for (const auto& field : q.options) backslash_n |= field.find("\\n") != std::string::npos;
        if (backslash_n || q.key.find("\\n") != std::string::npos)
            warn(kTextColumn,
                 "«\\n» в GIFT читается как перевод строки: проверьте вопрос после "
                 "загрузки в Moodle");
        // [moodle] before the text, so that a text that opens with "[html]" stays text.
        out += "\n::" + escaped(slot, false) + "::[moodle]" + escaped(q.text, true) + " {\n";
        switch (o->type) {
            case Outgoing::Type::TrueFalse:
                out += o->is_true ? "TRUE\n" : "FALSE\n";
                break;
            case Outgoing::Type::Choice:
                for (const auto& a : o->answers) {
                    if (o->single) {
                        out += a.fraction > 0 ? "=" : "~";
                    } else {
                        out += "~%" + fraction_text(a.fraction) + "%";
                    }
                    out += escaped(a.text, false) + "\n";
                }
                break;
            case Outgoing::Type::ShortAnswer:
                for (const auto& a : o->answers) out += "=" + escaped(a.text, false) + "\n";
                break;
        }
        out += "}\n";
    }
    return out;
}

}  // namespace ct::tool
