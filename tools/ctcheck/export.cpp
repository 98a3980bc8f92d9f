#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "build.h"
#include "cp1251.h"
#include "instruction_lines.h"
#include "instructions.h"
#include "question_line.h"
#include "run_state.h"
#include "source.h"
#include "test_checks.h"
#include "text_file.h"
#include "workplace.h"

namespace ct::tool {
namespace {

constexpr int kFileLines = kTimeLineIndex + 1;
// The trainer keeps this much of an instructions line.
constexpr std::size_t kInstructionKeep = 64 * 1024;

}  // namespace

bool export_test(const std::filesystem::path& test, const std::string& test_name,
                 const std::filesystem::path& source_path, bool force, Report& report) {
    Report checked;
    check_test(test, test_name, checked);
    if (checked.errors() > 0 && !force) {
        report.append(checked);
        report.error(test_name, 1, 1,
                     "в тесте есть ошибки, и выгрузка не сохранила бы его в "
                     "точности; исправьте их или выгрузите с --force");
        return false;
    }
    for (Diagnostic d : checked.items()) {
        d.level = Level::Warning;
        report.add(d);
    }

    Source source;
    const TextFile file = read_text_file(test, kKeptColumns, kFileLines);
    if (file.lines.size() == static_cast<std::size_t>(kFileLines)) {
        source.minutes = std::max(0, std::atoi(file.lines.back().c_str()));
    }
    for (std::size_t i = 0; i < file.lines.size() && i < kSlotCount; ++i) {
        const int slot = slot_of_label(label_field(file.lines[i]));
        if (slot != static_cast<int>(i)) continue;
        SourceQuestion sq;
        sq.question = parse_line(file.lines[i], slot);
        source.questions.push_back(sq);
    }
    const std::filesystem::path folder = test.parent_path().empty() ? "." : test.parent_path();
    if (const auto inc = find_listed(folder, instructions_name(utf8_from_path(test.filename())))) {
        const TextFile lines = read_text_file(*inc, kInstructionKeep, kInstructionLines);
        std::vector<std::string> text;
        for (const auto& l : lines_for_source(lines.lines)) text.push_back(decode_cp1251(l));
        source.instructions = text;
    }
    std::ofstream out(source_path, std::ios::binary | std::ios::trunc);
    out << write_source(source, "Тест " + utf8_from_path(test.filename()));
    out.close();
    if (!out) {
        report.error(utf8_from_path(source_path), 1, 1, "не удаётся записать файл");
        return false;
    }
    return true;
}

}  // namespace ct::tool
