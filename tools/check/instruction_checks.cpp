#include <algorithm>

#include "core/cp1251.h"
#include "core/instructions.h"
#include "tools/check/encoding_checks.h"
#include "tools/check/instruction_checks.h"
#include "tools/check/instruction_lines.h"
#include "tools/check/text_file.h"

namespace ct::tool {
namespace {

std::string last_word(const std::string& line) {
    const auto at = line.find_last_of(' ');
    return excerpt(decode_cp1251(at == std::string::npos ? line : line.substr(at + 1)));
}

std::string first_word(const std::string& line) {
    return excerpt(decode_cp1251(line.substr(0, line.find(' '))));
}

}  // namespace

void check_instructions_file(const std::filesystem::path& path, const std::string& name,
                             Report& report) {
    const TextFile file = read_text_file(path, kInstructionKeep + 1, kInstructionLines);
    if (file.too_large) {
        report.error(name, 1, 1, too_large_text());
        return;
    }
    if (!file.opened) {
        report.error(name, 1, 1, "не удаётся открыть файл инструкции");
        return;
    }
    if (!check_encoding(file, name, report, false)) return;
    if (file.line_count == 0) {
        report.warning(name, 1, 1,
                       "файл инструкции пуст: окно «Инструкция» ничего не покажет; напишите в "
                       "нём до пяти строк инструкции");
        return;
    }
    if (file.line_count > kInstructionLines) {
        report.error(name, kInstructionLines + 1, 1,
                     "окно «Инструкция» показывает только первые пять строк, а в файле их " +
                         std::to_string(file.line_count) + "; перенесите текст в первые пять");
    }
    const auto& lines = file.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > kInstructionKeep) {
            report.error(name, static_cast<int>(i) + 1, static_cast<int>(kInstructionKeep) + 1,
                         "строка длиннее 65536 знаков: программа покажет только её начало; "
                         "сократите её");
        }
    }
    // The lines are shown joined end to end, so the blank between two words must be written.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i].back() == ' ') continue;
        const auto next = std::find_if(lines.begin() + static_cast<long>(i) + 1, lines.end(),
                                       [](const std::string& l) { return !l.empty(); });
        if (next == lines.end() || next->front() == ' ') continue;
        const int n = static_cast<int>(next - lines.begin()) + 1;
        report.error(name, static_cast<int>(i) + 1, static_cast<int>(lines[i].size()) + 1,
                     "строки соединяются без пробела, и «" + last_word(lines[i]) +
                         "» сольётся с «" + first_word(*next) + "» из строки " + std::to_string(n) +
                         "; поставьте пробел в конце строки");
    }
}

}  // namespace ct::tool
