#include "tools/check/text_file.h"

#include <array>
#include <fstream>

#include "core/line_reader.h"

namespace ct::tool {
namespace {

// Counts the lines and their ends with the same splitting rule as the reader: CR LF, a lone CR
// and a lone LF each end a line, and bytes after the last end make one more line.
LineEnds scan_ends(const std::filesystem::path& path, std::size_t& count) {
    LineEnds ends;
    std::ifstream in(path, std::ios::binary);
    std::array<char, 65536> buffer;
    bool after_cr = false, pending = false;
    count = 0;
    auto end_line = [&](int& n, int& first) {
        ++count;
        if (n++ == 0) first = static_cast<int>(count);
    };
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            const char c = buffer[static_cast<std::size_t>(i)];
            if (after_cr) {
                after_cr = false;
                if (c == '\n') {
                    ++count;
                    continue;
                }
                end_line(ends.lone_cr, ends.first_lone_cr);
            }
            if (c == '\r') {
                after_cr = true;
                pending = false;
            } else if (c == '\n') {
                end_line(ends.lone_lf, ends.first_lone_lf);
                pending = false;
            } else {
                pending = true;
            }
        }
    }
    if (after_cr) end_line(ends.lone_cr, ends.first_lone_cr);
    if (pending) {
        ++count;
        ends.last_unterminated = true;
    }
    return ends;
}

}  // namespace

std::string too_large_text() {
    return "файл длиннее " + std::to_string(kMaxTextFileBytes >> 20) +
           " МиБ: тренажёр такой не читает и сразу говорит об этом (самый длинный тест, какой "
           "вмещает формат, — около 90 КиБ)";
}

TextFile read_text_file(const std::filesystem::path& path, std::size_t keep,
                        std::size_t max_lines) {
    TextFile file;
    LineReader reader(path, keep);
    file.opened = reader.is_open();
    file.too_large = reader.too_large();
    file.keep = keep;
    if (!file.opened) return file;
    std::string line;
    while (file.lines.size() < max_lines && reader.next(line)) file.lines.push_back(line);
    file.ends = scan_ends(path, file.line_count);
    return file;
}

}  // namespace ct::tool
