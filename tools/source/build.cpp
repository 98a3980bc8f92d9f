#include "tools/source/build.h"

#include <array>
#include <fstream>
#include <random>
#include <set>

#include "core/cp1251.h"
#include "core/instructions.h"
#include "core/question_line.h"
#include "core/run_state.h"
#include "core/workplace.h"
#include "tools/check/foreign_chars.h"
#include "tools/check/instruction_checks.h"
#include "tools/check/instruction_lines.h"
#include "tools/check/line_checks.h"
#include "tools/check/look_alikes.h"
#include "tools/check/test_checks.h"
#include "tools/check/windows_names.h"
#include "tools/findings/exit_status.h"
#include "tools/findings/output_file.h"
#include "tools/findings/terminal_text.h"
#include "tools/source/source.h"
#include "tools/source/source_reader.h"

namespace ct::tool {
namespace {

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

bool same_place(const Place& a, const Place& b) {
    return a.part == b.part && (a.part != Part::Option || a.option == b.option);
}

std::string lines_with_ends(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A file written only to be checked, in the system's temporary folder so that a teacher's folder
// never holds it, nor a disk that is full; removed with the object.
class Scratch {
  public:
    Scratch(const std::string& purpose, const std::string& bytes) {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path(m_error) /
                 ("ctprep-tool-" + std::to_string(random()) + std::to_string(random()) + purpose);
        if (m_error) return;
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        m_ok = static_cast<bool>(out);
    }
    ~Scratch() { std::filesystem::remove(m_path, m_error); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    bool ok() const { return m_ok; }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
    std::error_code m_error;
    bool m_ok = false;
};

// The compiled files, with what the source's own findings already said about them.
struct Compiled {
    std::vector<std::string> lines = std::vector<std::string>(kTimeLine);
    std::array<const SourceQuestion*, kSlotCount> by_slot{};
    std::array<std::vector<Place>, kSlotCount> reported{};  // fields whose problem is told
    bool minutes_reported = false;
    std::optional<std::string> inc;
    std::set<int> inc_reported;  // instructions lines, from 1
    // Where the reader reported a question's missing field: the field's findings in the
    // compiled line would tell the same again.
    std::set<std::pair<int, int>> tables_reported;
};

// The options and answers with their words of Latin and Cyrillic letters both written in their
// own script where that is clear, each told at its field: the trainer compares answers exactly.
Question one_script(const SourceQuestion& sq, const std::string& source_name, Report& report) {
    Question q = sq.question;
    for (int n = 0; n < kOptionCount; ++n) {
        const bool key = q.part_b() && n == 0;
        std::string& field = key ? q.key : q.options[n];
        const SourcePos at = pos_of_place(sq, key ? Place{Part::Key, 0} : Place{Part::Option, n});
        // A word that does not fold stays, and the check of the compiled line tells it.
        for (const MixedWord& w : mixed_words(field)) {
            if (!w.folded.empty())
                report.warning(source_name, at.line, at.column,
                               mixed_word_text(w) + ": в тест записано «" + w.folded + "»");
        }
        field = fold_mixed_words(field);
    }
    return q;
}

void compile_questions(const Source& source, const std::string& source_name, Compiled& c,
                       Report& report) {
    for (const auto& sq : source.questions) {
        const int slot = sq.question.slot;
        c.by_slot[slot] = &sq;
        std::vector<FieldProblem> problems;
        const auto line = compose_line(one_script(sq, source_name, report), problems);
        c.lines[slot] = line.value_or(stand_in_line(sq.question));
        for (const auto& p : problems) {
            const SourcePos at = pos_of_place(sq, p.place);
            report.error(source_name, at.line, at.column, p.message);
            c.reported[slot].push_back(p.place);
        }
    }
    // A time line the reader refused is checked as a sound one, so that it is not told twice.
    c.minutes_reported = source.minutes < 1;
    c.lines[kTimeLine - 1] = std::to_string(c.minutes_reported ? 1 : source.minutes);
}

void compile_instructions(const Source& source, const std::string& source_name, Compiled& c,
                          Report& report) {
    if (!source.instructions) {
        report.warning(source_name, 1, 1,
                       "нет instructions: файл инструкции не будет создан, и "
                       "окно «Инструкция» останется пустым; добавьте до пяти строк: "
                       "instructions = [\"…\"]");
        return;
    }
    std::vector<std::string> encoded;
    for (std::size_t i = 0; i < source.instructions->size(); ++i) {
        const std::string& line = (*source.instructions)[i];
        const auto bytes = encode_cp1251(line);
        if (!bytes) {
            const SourcePos at = source.instruction_pos[i];
            report.error(source_name, at.line, at.column,
                         "строка инструкции: " + foreign_advice(line));
            c.inc_reported.insert(static_cast<int>(i) + 1);
        }
        encoded.push_back(bytes.value_or(std::string(line.size(), '?')));
    }
    c.inc = lines_with_ends(lines_for_file(encoded));
}

// Findings of the compiled files, told at the source lines they came from; those the source's
// own findings already told are left out.
void map_back(const Report& compiled, const Source& source, const Compiled& c,
              const std::string& test_name, const std::string& source_name, Report& report) {
    for (Diagnostic d : compiled.items()) {
        SourcePos at;
        if (d.file == test_name) {
            const int slot = d.line - 1;
            if (slot >= 0 && slot < kSlotCount && c.by_slot[slot]) {
                const Place place = place_of_column(d.column);
                const SourceQuestion& sq = *c.by_slot[slot];
                bool told = field_pos(sq, place).line == 0 &&
                            c.tables_reported.count({sq.table.line, sq.table.column});
                for (const auto& p : c.reported[slot]) told = told || same_place(p, place);
                if (told) continue;
                at = pos_of_place(sq, place);
            } else if (d.line == kTimeLine) {
                if (c.minutes_reported) continue;
                at = source.minutes_pos;
            }
        } else if (d.line >= 1 &&
                   static_cast<std::size_t>(d.line) <= source.instruction_pos.size()) {
            if (c.inc_reported.count(d.line)) continue;
            at = source.instruction_pos[d.line - 1];
        }
        d.file = source_name;
        d.line = std::max(at.line, 1);
        d.column = std::max(at.column, 1);
        report.add(d);
    }
    for (const auto& [file, counts] : compiled.omitted()) {
        report.omit(source_name, Level::Error, counts.first);
        report.omit(source_name, Level::Warning, counts.second);
    }
}

}  // namespace

std::string built_line(const Built& built) {
    std::string files = terminal_text(built.test);
    if (!built.instructions.empty()) files += " и " + terminal_text(built.instructions);
    return "записаны " + files + ": вопросов части А — " + std::to_string(built.part_a) +
           ", части В — " + std::to_string(built.part_b) + "; время теста — " +
           std::to_string(built.minutes) + " мин";
}

std::optional<Built> build_test(const std::filesystem::path& source_path,
                                const std::string& source_name, const std::filesystem::path& test,
                                Report& report) {
    const int errors_before = report.errors();
    Source source;
    if (!read_source(source_path, source_name, source, report) && !source.parsed) return {};

    Compiled c;
    for (const auto& d : report.items()) {
        if (d.level == Level::Error) c.tables_reported.insert({d.line, d.column});
    }
    compile_questions(source, source_name, c, report);
    compile_instructions(source, source_name, c, report);

    // The compiled bytes go through the same checks as any test; pictures are looked up beside
    // the target, where the trainer will look for them, or beside the source when the test goes
    // to a stream (/dev/stdout, /dev/null), which has no folder of its own.
    const bool stream = is_stream_output(test);
    const std::filesystem::path& beside = stream ? source_path : test;
    const std::filesystem::path folder = beside.parent_path().empty() ? "." : beside.parent_path();
    const std::string test_file = utf8_from_path(test.filename());
    const std::string test_name = utf8_from_path(test);
    const auto inc_path = test.parent_path() / path_from_utf8(instructions_name(test_file));
    const std::string test_bytes = lines_with_ends(c.lines);
    {
        const Scratch test_copy(".txt", test_bytes);
        const Scratch inc_copy(".inc", c.inc.value_or(""));
        if (!test_copy.ok() || !inc_copy.ok()) {
            report.error(test_name, 1, 1,
                         "не удаётся записать во временную папку собранный тест для проверки");
            return {};
        }
        Report compiled;
        check_test_file(test_copy.path(), "test", folder, compiled);
        if (c.inc) check_instructions_file(inc_copy.path(), "inc", compiled);
        map_back(compiled, source, c, "test", source_name, report);
    }
    if (windows_reserved(test_file))
        report.error(test_name, 1, 1, reserved_name_text("теста", test_file));
    // Neither file written may be one the test is made of: the source or one of its pictures.
    std::vector<std::filesystem::path> inputs = {source_path};
    for (const auto& line : c.lines) {
        const std::string_view picture = picture_field(line);
        if (!picture.empty() && picture != kNoPicture)
            inputs.push_back(folder / path_from_utf8(decode_cp1251(trim_right(picture))));
    }
    for (const auto& out : {test, inc_path}) {
        if (const auto* input = replaced_input(out, inputs))
            report.error(utf8_from_path(out), 1, 1,
                         "это " +
                             std::string(input == &inputs[0] ? "сам исходник" : "рисунок теста") +
                             " «" + utf8_from_path(*input) +
                             "»: сборка его не заменит; выберите для теста другое имя");
    }
    if (report.errors() > errors_before) return {};

    // A test sent to a stream (/dev/stdout, a pipe) has no folder for its instructions.
    if (c.inc && stream) {
        report.warning(test_name, 1, 1,
                       "тест выводится в поток, а не в файл: файла инструкции рядом с ним нет, "
                       "и он не записан");
        c.inc.reset();
    } else if (!matches_pattern(kTestPattern, test_file)) {
        report.warning(
            test_name, 1, 1,
            "в имени теста нет «.txt»: в списке тестов тренажёр его не покажет" +
                (c.inc ? ", а инструкцию к нему ищет в «" + utf8_from_path(inc_path.filename()) +
                             "» (имя теста без четырёх последних знаков)"
                       : std::string()) +
                "; назовите тест, например, «" + test_file + ".txt»");
    }
    const std::string inc_name = utf8_from_path(inc_path);
    // Each file is replaced whole; a failure names the one that kept its old content.
    if (c.inc && !write_output(inc_path, inc_name, *c.inc, report)) return {};
    if (!write_output(test, test_name, test_bytes, report)) return {};
    Built built{test_name, c.inc ? inc_name : "", 0, 0, source.minutes};
    for (const auto* sq : c.by_slot) {
        if (sq) ++(sq->question.part_b() ? built.part_b : built.part_a);
    }
    return built;
}

int build_command(const BuildRequest& request, std::ostream& out, std::ostream& err) {
    Report report;
    const auto built = build_test(path_from_utf8(request.source), request.source,
                                  path_from_utf8(request.test), report);
    err << format_text(report);
    if (built) out << built_line(*built) << "\n";
    return built ? kClean : kErrors;
}

}  // namespace ct::tool
