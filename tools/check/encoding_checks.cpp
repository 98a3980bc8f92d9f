#include "tools/check/encoding_checks.h"

#include "core/utf8.h"

namespace ct::tool {
namespace {

int column_after(const TextFile& file, int line) {
    const auto i = static_cast<std::size_t>(line - 1);
    return i < file.lines.size() ? static_cast<int>(file.lines[i].size()) + 1 : 1;
}

std::string also(int more) {
    return more > 0 ? " (так же оканчиваются ещё строк: " + std::to_string(more) + ")" : "";
}

// The first byte above 0x7F in the lines, if the whole text is UTF-8 and has one.
bool utf8_text(const TextFile& file, int& line, int& column) {
    bool found = false;
    for (std::size_t n = 0; n < file.lines.size(); ++n) {
        std::string_view text = file.lines[n];
        if (n == 0 && text.substr(0, kUtf8Bom.size()) == kUtf8Bom)
            text.remove_prefix(kUtf8Bom.size());
        // A line cut at the kept width may end inside a character; that is not a sign of
        // Windows-1251.
        const std::string s(text);
        const std::size_t bad = first_broken_utf8(s);
        const bool cut = file.lines[n].size() == file.keep && bad + 4 > s.size();
        if (bad != std::string::npos && !cut) return false;
        for (std::size_t i = 0; !found && i < s.size(); ++i) {
            if (static_cast<unsigned char>(s[i]) >= 0x80) {
                found = true;
                line = static_cast<int>(n) + 1;
                column = static_cast<int>(i + file.lines[n].size() - s.size()) + 1;
            }
        }
    }
    return found;
}

}  // namespace

bool written_in_utf8(const TextFile& file) {
    int line = 0, column = 0;
    return utf8_text(file, line, column);
}

bool check_encoding(const TextFile& file, const std::string& name, Report& report, bool fields) {
    const bool bom = !file.lines.empty() && file.lines[0].substr(0, kUtf8Bom.size()) == kUtf8Bom;
    int line = 0, column = 0;
    const bool utf8 = utf8_text(file, line, column);
    if (utf8) {
        report.error(name, bom ? 1 : line, bom ? 1 : column,
                     std::string("текст записан в UTF-8") + (bom ? " с меткой EF BB BF" : "") +
                         ", а программа читает Windows-1251: вместо русских букв ученик увидит "
                         "«Рђ», «Р‘» и т. п." +
                         (fields ? ", а поля сдвинутся" : "") +
                         "; сохраните файл в кодировке Windows-1251");
    } else if (bom) {
        report.error(name, 1, 1,
                     "файл начинается с метки UTF-8 (байты EF BB BF): программа читает "
                     "Windows-1251 и покажет эти байты как «п»¬ї»; сохраните файл в "
                     "кодировке Windows-1251 без метки");
    }
    const bool usable = !utf8 && !bom;
    if (usable) {
        for (std::size_t n = 0; n < file.lines.size(); ++n) {
            const auto at = file.lines[n].find('\x98');
            if (at == std::string::npos) continue;
            report.error(name, static_cast<int>(n) + 1, static_cast<int>(at) + 1,
                         "байт 0x98 не обозначает никакого знака в Windows-1251; удалите его "
                         "или замените нужной буквой");
        }
    }
    const LineEnds& e = file.ends;
    if (e.lone_cr > 0) {
        report.error(name, e.first_lone_cr, column_after(file, e.first_lone_cr),
                     "строка оканчивается одним знаком CR, а нужна пара CR LF" +
                         also(e.lone_cr - 1) + "; сохраните файл с концами строк Windows (CR LF)");
    }
    if (e.lone_lf > 0) {
        report.error(name, e.first_lone_lf, column_after(file, e.first_lone_lf),
                     "строка оканчивается одним знаком LF (как в Linux), а нужна пара CR LF" +
                         also(e.lone_lf - 1) + "; сохраните файл с концами строк Windows (CR LF)");
    }
    if (e.last_unterminated) {
        const int last = static_cast<int>(file.line_count);
        report.error(name, last, column_after(file, last),
                     "последняя строка не завершена парой CR LF; поставьте перевод строки в "
                     "конце");
    }
    return usable;
}

}  // namespace ct::tool
