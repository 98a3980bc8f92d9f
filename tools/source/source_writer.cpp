#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/file_name.h"
#include "core/question_line.h"
#include "core/replace_file.h"
#include "core/utf8.h"
#include "tools/findings/output_file.h"
#include "tools/source/source.h"
#include "tools/source/source_writer.h"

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
        } else if (is_control(b)) {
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

// The words of the last line of every file the tool writes, in its format's comment, before the
// checksum of the text above it.
constexpr std::string_view kWrittenMark = " записан ctprep-tool, контрольная сумма ";
constexpr std::size_t kChecksumDigits = 16;

// The comments that can carry the mark: TOML's, GIFT's and XML's.
struct Comment {
    std::string_view open, close;
};
constexpr Comment kComments[] = {{"#", ""}, {"//", ""}, {"<!--", " -->"}};

// FNV-1a, 64 bits, in hex: enough to tell an edited file from the one written.
std::string checksum(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char hex[kChecksumDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// The file ends in the mark and the checksum of what stands before it.
bool written_unchanged(const std::filesystem::path& path) {
    const std::size_t most = kLargestBank + kWrittenMark.size() + 40;
    const auto read = read_regular_file(path, most + 1);
    if (!read || read->size() > most || !read->ends_with('\n')) return false;
    const std::string_view text(*read);
    const std::size_t line = text.rfind('\n', text.size() - 2) + 1;  // npos + 1 is 0
    const std::string_view last = text.substr(line, text.size() - 1 - line);
    for (const Comment& c : kComments) {
        const std::size_t words = c.open.size(), sum = words + kWrittenMark.size();
        if (last.size() == sum + kChecksumDigits + c.close.size() && last.starts_with(c.open) &&
            last.substr(words, kWrittenMark.size()) == kWrittenMark && last.ends_with(c.close) &&
            last.substr(sum, kChecksumDigits) == checksum(text.substr(0, line)))
            return true;
    }
    return false;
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
        out += "slot = " + quote(slot_name(q.slot)) + "\n";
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
    return with_written_mark(std::move(out), "#");
}

std::string with_written_mark(std::string text, std::string_view open, std::string_view close) {
    const std::string sum = checksum(text);
    return text.append(open).append(kWrittenMark).append(sum).append(close).append("\n");
}

bool may_replace_output(const std::filesystem::path& target, const std::string& name,
                        const std::vector<std::filesystem::path>& inputs, bool replace,
                        Report& report, const std::string& what) {
    if (const auto* input = replaced_input(target, inputs)) {
        report.error(name, 1, 1,
                     "это входной файл «" + utf8_from_path(*input) +
                         "»: он не будет заменён; выберите для " + what + " другое имя");
        return false;
    }
    std::error_code ec;
    // A stream (/dev/stdout, a pipe) holds no file to lose and is never read.
    if (replace || !std::filesystem::exists(target, ec) || is_stream_output(target)) return true;
    if (written_unchanged(target)) return true;
    report.error(name, 1, 1,
                 "такой файл уже есть, и его написал не ctprep-tool (или его правили после "
                 "выгрузки): он не будет заменён; выберите другое имя или добавьте --replace");
    return false;
}

}  // namespace ct::tool
