#include <cstdio>

#include "question_line.h"
#include "source.h"

namespace ct::tool {
namespace {

std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04X", b);
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A list of texts one to a line. Blank fields at the end of a question add nothing, since building
// pads every field with blanks; blank lines of the instructions are lines of the file.
void list(std::string& out, const char* key, std::vector<std::string> items, bool fields = true) {
    while (fields && !items.empty() && items.back().empty()) items.pop_back();
    out += key;
    out += " = [\n";
    for (const auto& item : items) out += "    " + quote(item) + ",\n";
    out += "]\n";
}

}  // namespace

std::string write_source(const Source& source, const std::string& title) {
    std::string out = "# " + title + "\n";
    out +=
        "# Ячейки: А1–А60 (выбор вариантов), В1–В10 (ответ с клавиатуры, строчными буквами).\n\n";
    out += "minutes = " + std::to_string(source.minutes) + "\n";
    if (source.instructions) {
        out += "\n";
        if (!source.instructions_note.empty()) out += "# " + source.instructions_note + "\n";
        list(out, "instructions", *source.instructions, false);
    }
    for (const auto& sq : source.questions) {
        const Question& q = sq.question;
        out += "\n";
        if (!sq.note.empty()) out += "# " + sq.note + "\n";
        out += "[[question]]\n";
        out += "slot = " + quote(trim_right(caption_text(q.slot))) + "\n";
        out += "text = " + quote(q.text) + "\n";
        if (q.part_b()) {
            // Option field 1 is never read in part B; what a test holds there is kept, and build
            // asks for it to be moved.
            if (!q.options[0].empty()) list(out, "options", {q.options[0]});
            list(out, "answers",
                 {q.key, q.options[1], q.options[2], q.options[3], q.options[4], q.options[5]});
        } else {
            list(out, "options", {q.options.begin(), q.options.end()});
            out += "key = " + quote(q.key) + "\n";
        }
        if (q.picture != kNoPictureWord) out += "picture = " + quote(q.picture) + "\n";
    }
    return out;
}

}  // namespace ct::tool
