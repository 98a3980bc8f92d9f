#include "build.h"

#include <array>
#include <fstream>

#include "cp1251.h"
#include "instruction_lines.h"
#include "instructions.h"
#include "question_line.h"
#include "run_state.h"
#include "source.h"
#include "test_checks.h"
#include "workplace.h"

namespace ct::tool {
namespace {

constexpr int kFileLines = kTimeLineIndex + 1;

SourcePos field_pos(const SourceQuestion& sq, const Place& place) {
    switch (place.part) {
        case Part::Label:
            return sq.slot;
        case Part::Text:
            return sq.text;
        case Part::Option:
            return sq.options[place.option];
        case Part::Key:
            return sq.key;
        case Part::Picture:
            return sq.picture;
    }
    return {};
}

// Where the source wrote a field; the question's table when the field was left out.
SourcePos pos_of_place(const SourceQuestion& sq, const Place& place) {
    const SourcePos at = field_pos(sq, place);
    return at.line > 0 ? at : sq.table;
}

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return static_cast<bool>(out);
}

std::string lines_with_ends(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Diagnostics of the compiled files, told at the source lines they came from.
void map_back(const Report& compiled, const Source& source, const std::string& test_name,
              const std::string& source_name, Report& report) {
    std::array<const SourceQuestion*, kSlotCount> by_slot{};
    for (const auto& sq : source.questions) by_slot[sq.question.slot] = &sq;
    for (Diagnostic d : compiled.items()) {
        SourcePos at;
        if (d.file == test_name) {
            const int slot = d.line - 1;
            if (slot >= 0 && slot < kSlotCount && by_slot[slot]) {
                at = pos_of_place(*by_slot[slot], place_of_column(d.column));
            } else if (d.line == kFileLines) {
                at = source.minutes_pos;
            }
        } else if (d.line >= 1 &&
                   static_cast<std::size_t>(d.line) <= source.instruction_pos.size()) {
            at = source.instruction_pos[d.line - 1];
        }
        d.file = source_name;
        d.line = std::max(at.line, 1);
        d.column = std::max(at.column, 1);
        report.add(d);
    }
}

}  // namespace

bool build_test(const std::filesystem::path& source_path, const std::string& source_name,
                const std::filesystem::path& test, Report& report) {
    Source source;
    if (!read_source(source_path, source_name, source, report)) return false;

    std::vector<std::string> lines(kFileLines);
    lines[kFileLines - 1] = std::to_string(source.minutes);
    bool fits = true;
    for (const auto& sq : source.questions) {
        std::vector<FieldProblem> problems;
        if (const auto line = compose_line(sq.question, problems)) lines[sq.question.slot] = *line;
        for (const auto& p : problems) {
            const SourcePos at = pos_of_place(sq, p.place);
            report.error(source_name, at.line, at.column, p.message);
            fits = false;
        }
    }
    std::optional<std::string> inc;
    if (source.instructions) {
        std::vector<std::string> encoded;
        for (std::size_t i = 0; i < source.instructions->size(); ++i) {
            const auto bytes = encode_cp1251((*source.instructions)[i]);
            if (!bytes) {
                const SourcePos at = source.instruction_pos[i];
                report.error(source_name, at.line, at.column,
                             "в строке инструкции есть знак, которого нет в кодировке "
                             "Windows-1251");
                fits = false;
            }
            encoded.push_back(bytes.value_or(""));
        }
        inc = lines_with_ends(lines_for_file(encoded));
    } else {
        report.warning(source_name, 1, 1,
                       "нет instructions: файл инструкции не будет создан, и "
                       "окно «Инструкция» останется пустым");
    }
    if (!fits) return false;

    // The compiled bytes go through the same checks as any test, from files beside the target,
    // so that pictures are looked up where the trainer will look for them.
    const std::filesystem::path folder = test.parent_path().empty() ? "." : test.parent_path();
    const std::string test_file = utf8_from_path(test.filename());
    const auto test_tmp = folder / path_from_utf8("." + test_file + ".building");
    const auto inc_path = folder / path_from_utf8(instructions_name(test_file));
    const auto inc_tmp = folder / path_from_utf8("." + test_file + ".inc.building");
    if (!write_file(test_tmp, lines_with_ends(lines)) || (inc && !write_file(inc_tmp, *inc))) {
        report.error(utf8_from_path(test), 1, 1, "не удаётся записать файл");
        std::filesystem::remove(test_tmp);
        return false;
    }
    Report compiled;
    check_test_file(test_tmp, "test", folder, compiled);
    if (inc) check_instructions_file(inc_tmp, "inc", compiled);
    map_back(compiled, source, "test", source_name, report);
    std::error_code ec;
    if (compiled.errors() > 0) {
        std::filesystem::remove(test_tmp, ec);
        std::filesystem::remove(inc_tmp, ec);
        return false;
    }
    std::filesystem::rename(test_tmp, test, ec);
    if (!ec && inc) std::filesystem::rename(inc_tmp, inc_path, ec);
    if (ec) {
        report.error(utf8_from_path(test), 1, 1, "не удаётся записать файл: " + ec.message());
        return false;
    }
    return true;
}

}  // namespace ct::tool
