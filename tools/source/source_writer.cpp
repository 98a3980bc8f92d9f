#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "core/file_name.h"
#include "core/question_line.h"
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

// The last line of every source the tool writes, before the checksum of the text above it.
constexpr std::string_view kWrittenMark = "# записан ctprep-tool, контрольная сумма ";

// FNV-1a, 64 bits, in hex: enough to tell an edited file from the one written.
std::string checksum(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// The file ends in the mark and the checksum of what stands before it.
bool written_unchanged(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text(kMaxSourceBytes + kWrittenMark.size() + 18, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.gcount() == 0 || !in.eof() || !text.ends_with('\n')) return false;
    const std::size_t mark = text.rfind(kWrittenMark);
    if (mark == std::string::npos) return false;
    const std::string_view sum = std::string_view(text).substr(
        mark + kWrittenMark.size(), text.size() - 1 - mark - kWrittenMark.size());
    return sum == checksum(std::string_view(text).substr(0, mark));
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
    return out + std::string(kWrittenMark) + checksum(out) + "\n";
}

bool may_replace_source(const std::filesystem::path& target, const std::string& name,
                        const std::vector<std::filesystem::path>& inputs, bool replace,
                        Report& report) {
    if (const auto* input = replaced_input(target, inputs)) {
        report.error(name, 1, 1,
                     "это входной файл «" + utf8_from_path(*input) +
                         "»: он не будет заменён; выберите для исходника другое имя");
        return false;
    }
    std::error_code ec;
    if (replace || !std::filesystem::exists(target, ec)) return true;
    if (written_unchanged(target)) return true;
    report.error(name, 1, 1,
                 "такой файл уже есть, и его написал не ctprep-tool (или его правили после "
                 "выгрузки): он не будет заменён; выберите другое имя или добавьте --replace");
    return false;
}

}  // namespace ct::tool
