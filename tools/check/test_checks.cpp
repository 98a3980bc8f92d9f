#include "tools/check/test_checks.h"
#include "tools/check/instruction_checks.h"

#include <array>

#include "core/cp1251.h"
#include "core/instructions.h"
#include "core/leading_number.h"
#include "core/loading.h"
#include "core/question_line.h"
#include "core/run_state.h"
#include "core/workplace.h"
#include "tools/check/encoding_checks.h"
#include "tools/check/line_checks.h"
#include "tools/check/question.h"
#include "tools/check/text_file.h"
#include "tools/check/windows_names.h"

namespace ct::tool {
namespace {

void check_time_line(const std::string& name, std::string_view line, Report& report) {
    const std::string text = line.size() > 20 ? decode_cp1251(trim_right(line.substr(0, 20))) + "…"
                                              : decode_cp1251(line);
    if (line.empty()) {
        report.error(name, kTimeLine, 1,
                     "строка времени пуста: впишите число минут, например "
                     "«120»");
        return;
    }
    const bool digits = line.find_first_not_of("0123456789") == std::string_view::npos;
    const double minutes = leading_number(text);
    if (digits && minutes >= 1 && line[0] != '0') return;
    std::string message = "в строке времени «" + text + "» ";
    if (digits || minutes < 1) {
        message += minutes < 1 ? "число минут должно быть больше нуля"
                               : "пишите число минут без ведущих нулей";
    } else {
        message +=
            "должно стоять только целое число минут, без пробелов и других знаков "
            "(программа прочтёт «" +
            decimal_text(minutes) + "»)";
    }
    report.error(name, kTimeLine, 1, message);
}

// The part of a line the trainer reads: a line longer than kKeptColumns is an error, and only
// its first kKeptColumns columns are checked further.
std::string_view readable_part(const std::string& name, int number, std::string_view line,
                               Report& report) {
    if (line.size() <= kKeptColumns) return line;
    const std::string columns = std::to_string(kKeptColumns);
    const std::size_t over = line.size() - kKeptColumns;
    const std::string picture = trim_right(line.substr(kPictureColumn - 1));
    const bool blanks = picture.size() <= static_cast<std::size_t>(kFieldWidth);
    report.error(
        name, number, static_cast<int>(kKeptColumns) + 1,
        "строка длиннее " + columns + " столбцов на " + std::to_string(over) +
            ": всё, что после столбца " + columns +
            ", программа не читает, и поле рисунка (столбцы " + std::to_string(kPictureColumn) +
            "–" + columns + ") обрезается; " +
            (blanks ? std::string("уберите пробелы в конце строки")
                    : "сократите имя рисунка на " + std::to_string(picture.size() - kFieldWidth) +
                          " знаков, до " + std::to_string(kFieldWidth)));
    return line.substr(0, kKeptColumns);
}

// A line whose label names `slot`: it belongs on that slot's own question line, once. False when
// it stands beyond the question lines, where its fields mean nothing.
bool check_caption_place(const std::string& name, int number, std::string_view line, int slot,
                         std::array<int, kSlotCount>& seen, Report& report) {
    const std::string caption = shown(trim_right(caption_bytes(slot)));
    if (number > kQuestionLines) {
        report.error(name, number, 2,
                     "подпись " + caption + " на строке " + std::to_string(number) +
                         ": вопросы стоят на строках " + span_text(1, kQuestionLines) +
                         ", а загрузка всё равно покажет эту ячейку и посчитает её");
        return false;
    }
    if (seen[slot] > 0) {
        report.error(name, number, 2,
                     "подпись " + caption + " уже стоит на строке " + std::to_string(seen[slot]) +
                         ": вопрос посчитается дважды, и тест нельзя будет "
                         "закончить, ответив на все вопросы");
    } else {
        seen[slot] = number;
    }
    if (slot != number - 1) {
        const std::string expected = trim_right(caption_bytes(number - 1));
        const bool no_blank = label_field(line).substr(0, 2) == expected;
        report.error(name, number, 2,
                     "подпись " + caption + " на строке " + std::to_string(number) + ": ячейка " +
                         caption + " появится, но откроет строку " + std::to_string(slot + 1) +
                         "; здесь должна стоять " + shown(expected) +
                         (no_blank ? " (похоже, после неё не хватает пробела)" : ""));
    }
    return true;
}

// The time line is the file's last: one line short or long of it is an error.
void check_line_count(const TextFile& file, const std::string& name, Report& report) {
    if (file.line_count < static_cast<std::size_t>(kTimeLine)) {
        report.error(name, static_cast<int>(file.line_count) + 1, 1,
                     "нет строки времени: в файле " + std::to_string(file.line_count) +
                         " строк, а число минут должно стоять на строке " +
                         std::to_string(kTimeLine));
    } else if (file.line_count > static_cast<std::size_t>(kTimeLine)) {
        report.error(name, kTimeLine + 1, 1,
                     "после строки времени ещё " + std::to_string(file.line_count - kTimeLine) +
                         " строк: программа их не использует, удалите их");
    }
}

}  // namespace

void check_test_file(const std::filesystem::path& path, const std::string& name,
                     const std::filesystem::path& pictures, Report& report) {
    const TextFile file = read_text_file(path, kKeptColumns + 1, kLoadPasses);
    if (file.too_large) {
        report.error(name, 1, 1, too_large_text());
        return;
    }
    if (!file.opened) {
        report.error(name, 1, 1, "не удаётся открыть файл");
        return;
    }
    if (!check_encoding(file, name, report, true)) return;
    if (file.line_count == 0) {
        report.error(name, 1, 1, "файл пуст");
        return;
    }
    std::array<int, kSlotCount> seen{};
    int loaded = 0;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string_view line = readable_part(name, number, file.lines[i], report);
        const int slot = slot_of_label(label_field(line));
        if (slot >= 0) ++loaded;
        if (number == kTimeLine) {
            if (slot >= 0) {
                report.error(name, number, 2,
                             "подпись " + shown(trim_right(caption_bytes(slot))) +
                                 " на строке времени: загрузка покажет эту "
                                 "ячейку и посчитает её как вопрос");
            }
            check_time_line(name, line, report);
        } else if (slot < 0) {
            if (number <= kQuestionLines && !line.empty()) {
                explain_missing_caption(name, number, line, report);
            } else if (number < kTimeLine && !line.empty()) {
                report.error(name, number, 1,
                             "строки " + span_text(kQuestionLines + 1, kTimeLine - 1) +
                                 " программа не читает: оставьте их пустыми");
            }
        } else if (check_caption_place(name, number, line, slot, seen, report)) {
            check_question_line(name, number, line, slot, pictures, report);
        }
    }
    check_line_count(file, name, report);
    if (loaded == 0) {
        report.error(name, 1, 1,
                     "ни одна строка не несёт подписи ячейки: после загрузки не "
                     "появится ни одного вопроса");
    }
}

void check_test(const std::filesystem::path& path, const std::string& name, Report& report) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    check_test_file(path, name, folder, report);
    const std::string file_name = utf8_from_path(path.filename());
    if (windows_reserved(file_name))
        report.error(name, 1, 1, reserved_name_text("теста", file_name));
    const std::string inc = instructions_name(file_name);
    const auto found = find_listed(folder, inc);
    if (!found) {
        report.warning(name, 1, 1,
                       "нет файла инструкции «" + inc +
                           "»: окно «Инструкция» будет пустым; напишите до пяти строк "
                           "instructions в исходнике и соберите тест (build) или положите рядом "
                           "файл «" +
                           inc + "»");
        return;
    }
    const std::string inc_name =
        name.substr(0, name.size() - file_name.size()) + utf8_from_path(found->filename());
    check_instructions_file(*found, inc_name, report);
}

}  // namespace ct::tool
