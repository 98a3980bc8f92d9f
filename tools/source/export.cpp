#include <charconv>

#include "core/cp1251.h"
#include "core/instructions.h"
#include "core/line_reader.h"
#include "core/question_line.h"
#include "core/run_state.h"
#include "core/utf8.h"
#include "core/workplace.h"
#include "tools/check/encoding_checks.h"
#include "tools/check/instruction_lines.h"
#include "tools/check/test_checks.h"
#include "tools/check/text_file.h"
#include "tools/findings/output_file.h"
#include "tools/source/export.h"
#include "tools/source/source.h"
#include "tools/source/source_writer.h"

namespace ct::tool {
namespace {

// Export reads this much of a line, to see whether anything beyond the last read column is text.
constexpr std::size_t kLineKeep = 64 * 1024;

bool has_text(std::string_view line) { return line.find_first_not_of(' ') != line.npos; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A label that a teacher meant as a caption: А or В, Cyrillic or Latin, capital or small, then one
// or two digits. Replacing it by the caption of its line loses nothing that was meant as text.
bool caption_like(std::string_view label) {
    static constexpr std::string_view kLetters =
        "\xC0\xC2\xE0\xE2"
        "ABab";
    if (label.size() < 2 || kLetters.find(label[0]) == label.npos || !is_digit(label[1]))
        return false;
    const std::string_view rest = label.substr(2);
    return rest.empty() || is_digit(rest[0]) || rest[0] == ' ';
}

// The lines of a file, read whole up to a bound, and what in them export cannot carry over.
class Reading {
  public:
    Reading(const std::string& name, Report& report) : m_name(name), m_report(report) {}

    void refuse(int line, int column, const std::string& why) {
        m_report.error(m_name, line, column, "эту строку выгрузка не перенесёт в исходник: " + why);
        ++m_refused;
    }
    int refused() const { return m_refused; }
    const std::string& name() const { return m_name; }
    Report& report() { return m_report; }

    // Lines in Windows-1251: a file saved in UTF-8 is converted, a line that cannot be is refused.
    void to_cp1251(std::vector<std::string>& lines, std::size_t keep) {
        if (!lines.empty() && lines[0].starts_with(kUtf8Bom)) lines[0].erase(0, kUtf8Bom.size());
        TextFile file;
        file.keep = keep;
        file.lines = lines;
        if (!written_in_utf8(file)) return;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto bytes = encode_cp1251(lines[i]);
            if (bytes) {
                lines[i] = *bytes;
            } else {
                refuse(static_cast<int>(i) + 1, 1,
                       "в ней есть знак, которого нет в кодировке Windows-1251");
                lines[i].clear();
            }
        }
    }

  private:
    std::string m_name;
    Report& m_report;
    int m_refused = 0;
};

// The lines of the test that the source can hold; any later line with text is refused.
std::vector<std::string> read_test_lines(const std::filesystem::path& test, Reading& r) {
    std::vector<std::string> lines;
    LineReader reader(test, kLineKeep);
    std::string line;
    for (int n = 1; reader.next(line); ++n) {
        if (n <= kTimeLine) {
            lines.push_back(line);
        } else if (has_text(line)) {
            r.refuse(
                n, 1,
                "строки после строки времени программа не читает как вопросы; удалите их из теста");
        }
    }
    r.to_cp1251(lines, kLineKeep);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const int n = static_cast<int>(i) + 1;
        if (l.size() == kLineKeep) {
            r.refuse(
                n, 1,
                "строка длиннее " + std::to_string(kLineKeep) + " знаков; сократите её в тесте");
        } else if (l.size() > kKeptColumns && has_text(std::string_view(l).substr(kKeptColumns))) {
            r.refuse(n, static_cast<int>(kKeptColumns) + 1,
                     "после столбца " + std::to_string(kKeptColumns) +
                         " стоит текст, а в исходнике места для него нет");
        }
        if (l.size() > kKeptColumns) lines[i].resize(kKeptColumns);
    }
    return lines;
}

void read_minutes(const std::string& line, Reading& r, Source& source) {
    const std::string_view digits(line);
    if (digits.empty()) return;  // written as 0, which build refuses until it is set
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), source.minutes);
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        source.minutes = 0;
        r.refuse(kTimeLine, 1,
                 "в строке времени «" + excerpt(decode_cp1251(line)) +
                     "» не одно число минут; исправьте её в тесте");
    }
}

// A question line: placed in the slot of its line whatever its label says, since that is where
// the trainer reads its fields. Refused when columns 1 to 5 hold more than a caption.
void read_question(const std::string& line, int slot, Reading& r, Source& source) {
    const int n = slot + 1;
    if (!has_text(line)) return;
    if (line[0] != ' ') {
        r.refuse(n, 1,
                 "в столбце 1 стоит «" + decode_cp1251(line.substr(0, 1)) +
                     "», и подпись со всеми полями сдвинута; исправьте строку в тесте");
        return;
    }
    if (line.size() >= 5 && line[4] != ' ') {
        r.refuse(n, 5,
                 "в столбце 5 стоит «" + decode_cp1251(line.substr(4, 1)) +
                     "», и текст вопроса сдвинут в подпись; исправьте строку в тесте");
        return;
    }
    const std::string_view label = label_field(line);
    SourceQuestion sq;
    if (slot_of_label(label) != slot) {
        const std::string was = trim_right(label);
        const std::string caption = slot_name(slot);
        if (!was.empty() && !caption_like(label)) {
            r.refuse(n, kLabelColumn,
                     "в столбцах 2–4 стоит «" + decode_cp1251(was) +
                         "»: это не подпись ячейки, и в исходнике места для этого текста нет");
            return;
        }
        sq.note = "строка " + std::to_string(n) + " теста: " +
                  (was.empty() ? "подписи не было" : "подпись «" + decode_cp1251(was) + "»") +
                  ", вопрос стоит в ячейке своей строки, «" + caption + "»";
        r.report().warning(
            r.name(), n, kLabelColumn,
            "вопрос выгружен в ячейку «" + caption + "», ячейку своей строки (" +
                (was.empty() ? "подписи не было" : "подпись была «" + decode_cp1251(was) + "»") +
                ")");
    }
    sq.question = parse_line(line, slot);
    source.questions.push_back(sq);
}

// The instructions file beside the test, if there is one; returns how many lines were refused.
int read_instructions(const std::filesystem::path& test, Reading& test_reading, Source& source) {
    const std::filesystem::path folder = test.parent_path().empty() ? "." : test.parent_path();
    const auto inc = find_listed(folder, instructions_name(utf8_from_path(test.filename())));
    if (!inc) return 0;
    const std::string name =
        test_reading.name().substr(
            0, test_reading.name().size() - utf8_from_path(test.filename()).size()) +
        utf8_from_path(inc->filename());
    Reading r(name, test_reading.report());
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    LineReader reader(*inc, kInstructionKeep + 1);
    std::string line;
    while (bytes <= kMaxSourceBytes && reader.next(line)) {
        bytes += line.size();
        lines.push_back(line);
        if (line.size() > kInstructionKeep) {
            r.refuse(static_cast<int>(lines.size()), 1,
                     "строка инструкции длиннее " + std::to_string(kInstructionKeep) + " знаков");
        }
    }
    if (bytes > kMaxSourceBytes) {
        r.refuse(static_cast<int>(lines.size()), 1,
                 "инструкция длиннее, чем вмещает исходник (" + std::to_string(kMaxSourceBytes) +
                     " байт)");
    }
    r.to_cp1251(lines, kInstructionKeep + 1);
    std::vector<std::string> text;
    for (const auto& l : lines_for_source(lines)) text.push_back(decode_cp1251(l));
    source.instructions = text;
    return r.refused();
}

}  // namespace

std::optional<int> read_test(const std::filesystem::path& test, const std::string& test_name,
                             bool force, Source& source, Report& report) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(test, ec) || !LineReader(test, 0).is_open()) {
        report.error(test_name, 1, 1, "не удаётся открыть файл");
        return std::nullopt;
    }
    Report checked;
    check_test(test, test_name, checked);
    if (checked.errors() > 0 && !force) {
        report.append(checked);
        report.error(test_name, 1, 1,
                     "в тесте есть ошибки, и выгрузка не сохранила бы его в "
                     "точности; исправьте их или выгрузите с --force");
        return std::nullopt;
    }
    report.append_as_warnings(checked);

    Reading r(test_name, report);
    const std::vector<std::string> lines = read_test_lines(test, r);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        if (i < kSlotCount) {
            read_question(lines[i], static_cast<int>(i), r, source);
        } else if (n == kTimeLine) {
            read_minutes(lines[i], r, source);
        } else if (has_text(lines[i])) {
            r.refuse(n, 1,
                     "строки " + span_text(kQuestionLines + 1, kTimeLine - 1) +
                         " программа не читает; перенесите вопрос на строку его ячейки или "
                         "удалите текст");
        }
    }
    const int inc_refused = read_instructions(test, r, source);
    return r.refused() + inc_refused;
}

bool refuse_lost_lines(int refused, const std::string& test_name, Report& report) {
    if (refused == 0) return false;
    report.error(test_name, 1, 1,
                 "выгрузка остановлена, исходник не записан: строк, которые потерялись бы, — " +
                     std::to_string(refused) + "; исправьте их в тесте");
    return true;
}

bool export_test(const std::filesystem::path& test, const std::string& test_name,
                 const std::filesystem::path& source_path, bool force, Report& report,
                 bool replace) {
    Source source;
    const auto refused = read_test(test, test_name, force, source, report);
    if (!refused) return false;
    const std::string text = write_source(source, "Тест " + utf8_from_path(test.filename()));
    if (text.size() > kMaxSourceBytes) {
        report.error(utf8_from_path(source_path), 1, 1,
                     "исходник вышел бы длиннее " + std::to_string(kMaxSourceBytes) +
                         " байт, а сборка такой не прочтёт; он не записан");
        return false;
    }
    if (refuse_lost_lines(*refused, test_name, report)) return false;
    const auto inc =
        test.parent_path() / path_from_utf8(instructions_name(utf8_from_path(test.filename())));
    if (!may_replace_output(source_path, utf8_from_path(source_path), {test, inc}, replace, report))
        return false;
    return write_output(source_path, utf8_from_path(source_path), text, report);
}

}  // namespace ct::tool
