#include "tools/check/line_checks.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/picture_text.h"
#include "core/question_line.h"
#include "core/run_state.h"
#include "core/workplace.h"
#include "layout/frmmaint.h"
#include "layout/twips.h"
#include "tools/check/fit_check.h"
#include "tools/check/look_alikes.h"
#include "tools/check/picture_check.h"
#include "tools/check/question.h"
#include "tools/check/windows_names.h"
#include "tools/findings/terminal_text.h"

namespace ct::tool {
namespace {

// Windows-1251 а and в, the small letters of the captions' first letters.
constexpr char kSmallA = '\xE0', kSmallVe = '\xE2';

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_part_letter(char c) { return c == kPartALetter || c == kPartBLetter; }

std::string char_at(std::string_view line, int column) {
    return decode_cp1251(field(line, column, 1));
}

// "видна 1 строка из 3", "видно 2 строки из 3", "видно 14 строк из 17".
std::string shown_of(const ShownLines& s) {
    const int last = s.shown % 10, tens = s.shown % 100;
    const bool one = last == 1 && tens != 11;
    const bool few = last >= 2 && last <= 4 && (tens < 12 || tens > 14);
    return std::string(one ? "видна " : "видно ") + std::to_string(s.shown) +
           (one   ? " строка"
            : few ? " строки"
                  : " строк") +
           " из " + std::to_string(s.lines);
}

// One question line under examination.
struct LineCheck {
    const std::string& name;
    int number;             // line number, 1..70
    std::string_view line;  // at most 899 bytes
    int slot;
    const std::filesystem::path& pictures;
    Report& report;

    bool part_b() const { return slot >= kFirstPartB; }
    std::string field_name(int column) const {
        return place_name(place_of_column(column), part_b());
    }
    void error(int column, const std::string& message) const {
        report.error(name, number, column, message);
    }
    void warning(int column, const std::string& message) const {
        report.warning(name, number, column, message);
    }
};

// False when column 5 is not blank: the question text then starts a column early, most often
// because a blank is missing, and every later field is out of place.
bool check_separators(const LineCheck& c) {
    if (c.line[0] != ' ') {
        c.error(1, "в столбце 1 стоит «" + char_at(c.line, 1) +
                       "», а должен быть пробел: программа этот столбец не читает");
    }
    if (c.line.size() >= 5 && c.line[4] != ' ') {
        c.error(5, "в столбце 5, между подписью и текстом вопроса, стоит «" + char_at(c.line, 5) +
                       "», а должен быть пробел: текст вопроса начинается со столбца " +
                       std::to_string(kTextColumn));
        return false;
    }
    return true;
}

// False when the line ends before its picture field: then every field after the end is empty or
// cut, and one message says it all.
bool check_length(const LineCheck& c) {
    const int length = static_cast<int>(c.line.size());
    if (length >= kPictureColumn) return true;
    c.error(length + 1, "строка кончается в столбце " + std::to_string(length) + ", в поле «" +
                            c.field_name(std::max(length, 1)) +
                            "»: поля не дополнены пробелами до своих столбцов, и поля рисунка "
                            "(с " +
                            std::to_string(kPictureColumn) +
                            "-го столбца) нет; допишите пробелы и «нет» или имя рисунка");
    return false;
}

void check_text(const LineCheck& c) {
    const std::string_view text = field(c.line, kTextColumn, kTextWidth);
    if (trim_right(text).empty()) {
        c.error(kTextColumn, "нет текста вопроса (столбцы " +
                                 span_text(kTextColumn, kTextLastColumn) +
                                 "): ученик увидит пустое поле; "
                                 "впишите вопрос");
        return;
    }
    if (text[0] == ' ') {
        c.warning(kTextColumn,
                  "текст вопроса начинается с пробела: возможно, строка сдвинута "
                  "вправо; уберите пробел");
    }
    // The trainer starts a display line before every digit 1..6 that ")" follows, and only there.
    for (int col = kTextColumn; col <= kTextLastColumn; ++col) {
        const auto i = static_cast<std::size_t>(col - 1);
        if (i + 1 >= c.line.size() || !is_digit(c.line[i]) || c.line[i + 1] != ')') continue;
        const char d = c.line[i];
        const bool item = col == kTextColumn || c.line[i - 1] == ' ';
        const bool breaks = d >= '1' && d <= '6';
        if (item && !breaks) {
            c.warning(col, std::string("«") + d +
                               ")» не начнёт новую строку: программа переносит "
                               "строку только перед 1)–6)");
        } else if (!item && breaks) {
            c.warning(col, "перед «" + char_at(c.line, col) +
                               ")» программа начнёт новую строку, "
                               "хотя это не пункт перечня (перед цифрой стоит «" +
                               char_at(c.line, col - 1) + "»); запишите иначе, например «" +
                               char_at(c.line, col) + " )»");
        }
    }
}

void check_boundaries(const LineCheck& c) {
    for (int first = kOptionColumn; first <= kPictureColumn; first += kFieldWidth) {
        const auto i = static_cast<std::size_t>(first - 1);
        if (i >= c.line.size()) break;
        if (c.line[i - 1] != ' ' && c.line[i] != ' ') {
            c.warning(first, "поле «" + c.field_name(first - 1) +
                                 "» заполнено до последнего "
                                 "столбца, и без пробела за ним начинается поле «" +
                                 c.field_name(first) +
                                 "»: проверьте, не перетекает ли текст "
                                 "из одного поля в другое");
        }
        if (first == kPictureColumn) break;
        const std::string_view f = field(c.line, first, kFieldWidth);
        if (f[0] == ' ' && !trim_right(f).empty()) {
            c.warning(first, "поле «" + c.field_name(first) +
                                 "» начинается с пробела (возможно, "
                                 "строка сдвинута); уберите пробел");
        }
    }
}

void check_part_a(const LineCheck& c) {
    std::array<bool, kOptionCount> blank{};
    bool any = false;
    for (int n = 0; n < kOptionCount; ++n) {
        blank[n] = trim_right(option_field(c.line, n)).empty();
        any = any || !blank[n];
    }
    if (!any)
        c.error(kOptionColumn, "у вопроса части А нет ни одного варианта (столбцы " +
                                   span_text(kOptionColumn, kKeyColumn - 1) +
                                   "): выбрать будет "
                                   "нечего; впишите варианты");

    const std::string_view key = key_field(c.line);
    if (trim_right(key).empty()) {
        c.error(kKeyColumn, "ключ пуст (столбцы " + span_text(kKeyColumn, kPictureColumn - 1) +
                                "): верным будет только ответ без единого "
                                "выбранного варианта; впишите цифры верных вариантов");
        return;
    }
    std::string digits;
    std::array<bool, kOptionCount> seen{};
    bool in_order = true;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char ch = key[i];
        const int col = kKeyColumn + static_cast<int>(i);
        if (ch == ' ') continue;
        if (ch < '1' || ch > '6') {
            c.error(col, "в ключе стоит «" + char_at(c.line, col) +
                             "»: ключ состоит только из цифр " + span_text(1, kOptionCount) +
                             " верных вариантов, иначе ответ "
                             "никогда не будет засчитан; уберите его");
            continue;
        }
        const int n = ch - '1';
        if (seen[n]) {
            c.error(col, std::string("цифра ") + ch +
                             " повторяется в ключе: такой ответ никогда не "
                             "будет засчитан; оставьте её один раз");
            continue;
        }
        if (!digits.empty() && digits.back() > ch) in_order = false;
        seen[n] = true;
        digits += ch;
        if (blank[n]) {
            c.error(col, std::string("в ключе цифра ") + ch + ", а вариант " + ch +
                             " пуст: уберите " + ch + " из ключа или заполните вариант " + ch);
        }
    }
    if (!in_order) {
        std::string sorted;
        for (int n = 0; n < kOptionCount; ++n) {
            if (seen[n]) sorted += static_cast<char>('1' + n);
        }
        c.error(kKeyColumn, "цифры ключа «" + digits +
                                "» идут не по возрастанию, а выбранные "
                                "варианты сравниваются по возрастанию: запишите «" +
                                sorted + "», иначе ответ никогда не будет засчитан");
    }
}

// The first capital letter of Windows-1251 text (Latin or Cyrillic), or npos.
std::size_t first_capital(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF) || b == 0xA8) return i;
    }
    return std::string_view::npos;
}

// Windows-1251 text with its capitals made small.
std::string small_letters(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) ch = static_cast<char>(b + 32);
        if (b == 0xA8) ch = '\xB8';
    }
    return out;
}

void check_part_b(const LineCheck& c) {
    if (!trim_right(option_field(c.line, 0)).empty()) {
        c.error(kOptionColumn, "в части В поле варианта 1 (столбцы " +
                                   span_text(kOptionColumn, kOptionColumn + kFieldWidth - 1) +
                                   ") не проверяется: ответ " +
                                   shown(trim_right(option_field(c.line, 0))) +
                                   " засчитан не будет; перенесите его в поля " +
                                   span_text(kOptionColumn + kFieldWidth, kKeyColumn - 1));
    }
    if (trim_right(key_field(c.line)).empty()) {
        c.error(kKeyColumn, "нет основного ответа (столбцы " +
                                span_text(kKeyColumn, kPictureColumn - 1) +
                                "): его ученик видит после "
                                "неверного ответа; впишите его строчными буквами");
    }
    // The main answer in the key field, the others in option fields 2..6.
    const auto column_of = [](int n) {
        return n == 0 ? kKeyColumn : kOptionColumn + kFieldWidth * n;
    };
    std::vector<std::string> answers;
    for (int n = 0; n < kAnswerCount; ++n)
        answers.emplace_back(field(c.line, column_of(n), kFieldWidth));
    for (int n = 0; n < kAnswerCount; ++n) {
        const std::string& answer = answers[n];
        const auto at = first_capital(answer);
        if (at == std::string_view::npos) continue;
        // A spelling with capitals beside its small one is one more way to be right.
        const std::string small = small_letters(answer);
        if (std::find(answers.begin(), answers.end(), small) != answers.end()) continue;
        c.warning(column_of(n) + static_cast<int>(at),
                  "в ответе " + shown(trim_right(answer)) + " есть заглавная буква «" +
                      char_at(answer, static_cast<int>(at) + 1) +
                      "»: ученику подсказано набирать ответ строчными буквами, и ответ "
                      "сравнивается с учётом регистра; запишите ответ строчными (" +
                      shown(trim_right(small)) +
                      ") или добавьте строчное написание ещё одним "
                      "ответом");
    }
}

// Words of Latin and Cyrillic letters both in the answers of part B, which the trainer compares
// exactly, and in the options of part A.
void check_look_alikes(const LineCheck& c) {
    for (int n = 0; n < kAnswerCount; ++n) {
        const int column = c.part_b() && n == 0 ? kKeyColumn : kOptionColumn + kFieldWidth * n;
        const std::string text = decode_cp1251(field(c.line, column, kFieldWidth));
        for (const MixedWord& w : mixed_words(text)) {
            const std::string fix = w.folded.empty() ? "запишите слово буквами одного алфавита"
                                                     : "запишите «" + w.folded + "»";
            c.warning(column, (c.part_b() ? "в ответе " : "в варианте ") + mixed_word_text(w) +
                                  (c.part_b() ? ": ученик наберёт слово одним алфавитом, и "
                                                "ответ не совпадёт; "
                                              : ": так вариант не найти поиском и не прочесть "
                                                "вслух; ") +
                                  fix);
        }
    }
}

// The picture as the trainer reads it: what it cannot show is an error, and one larger than
// Image1's space runs under the question text.
void check_picture_file(const LineCheck& c, const std::filesystem::path& path,
                        const std::string& name) {
    const PictureLook p = look_at_picture(path);
    if (!p.refusal.empty()) {
        c.error(kPictureColumn, "рисунок «" + name + "» программа не покажет: " + p.refusal);
        return;
    }
    const int width = ct::layout::px(ct::layout::frmmaint::kPictureWidth);
    const int height = ct::layout::px(ct::layout::frmmaint::kPictureHeight);
    if (p.width > width || p.height > height) {
        c.warning(kPictureColumn, "рисунок «" + name + "» размером " + std::to_string(p.width) +
                                      " × " + std::to_string(p.height) +
                                      " точек больше места для рисунка (" + std::to_string(width) +
                                      " × " + std::to_string(height) + " точек, " +
                                      std::to_string(ct::layout::frmmaint::kPictureWidth) + " × " +
                                      std::to_string(ct::layout::frmmaint::kPictureHeight) +
                                      " твипов): он зайдёт под текст вопроса");
    }
    // A student who cannot see the picture hears the teacher's words for it, or only that
    // there is one.
    if (read_picture_text(path).empty()) {
        c.warning(kPictureColumn, "у рисунка «" + name +
                                      "» нет описания словами для незрячего "
                                      "ученика: напишите его в файле «" +
                                      picture_text_name(utf8_from_path(path.filename())) +
                                      "» рядом с рисунком");
    }
}

void check_picture(const LineCheck& c) {
    const std::string_view p = picture_field(c.line);
    if (p == kNoPicture) return;
    const std::string trimmed = trim_right(p);
    if (trimmed == kNoPicture) {
        c.error(kPictureColumn + 3,
                "после «нет» стоят пробелы: программа примет поле за имя "
                "файла и оставит на экране прежний рисунок; строка должна "
                "кончаться сразу после «нет»");
        return;
    }
    if (trimmed.empty()) {
        c.error(kPictureColumn, "поле рисунка из одних пробелов: напишите «нет» или имя файла");
        return;
    }
    const std::string name = decode_cp1251(trimmed);
    if (decode_cp1251(p) != name) {
        c.warning(kPictureColumn + static_cast<int>(trimmed.size()),
                  "после имени рисунка стоят пробелы: они входят в имя файла; уберите их");
    }
    if (!is_plain_file_name(name)) {
        c.error(kPictureColumn,
                "имя рисунка «" + name +
                    "» должно быть именем файла в папке "
                    "tests, без папок, дисков и «..»: программа такой файл не откроет");
        return;
    }
    if (windows_reserved(name)) {
        c.error(kPictureColumn, reserved_name_text("рисунка", name));
        return;
    }
    const auto exact = c.pictures / path_from_utf8(name);
    std::error_code ec;
    // Windows opens the file under another letter case as well; Linux does not, so it is named.
    if (std::filesystem::is_regular_file(exact, ec) && as_spelled_in_folder(exact) == exact) {
        check_picture_file(c, exact, name);
        return;
    }
    if (const auto near = find_picture(c.pictures, name)) {
        c.warning(kPictureColumn, "файла «" + name + "» нет, есть «" +
                                      utf8_from_path(near->filename()) +
                                      "»: программа возьмёт его, но запишите имя точно");
        return;
    }
    const bool said_no = name == "Нет" || name == "НЕТ";
    c.error(kPictureColumn,
            said_no ? "«" + name + "» — не «нет»: без рисунка пишут «нет» строчными буквами"
                    : "нет файла рисунка «" + name +
                          "» в папке с тестом: положите его туда или напишите «нет»");
}

// What the trainer's boxes cut off: the question text, an option, the main answer of part B
// shown after a wrong answer, measured as the window lays them out.
void check_fit(const LineCheck& c) {
    std::array<std::string, kOptionCount> options;
    for (int n = 0; n < kOptionCount; ++n) options[n] = decode_cp1251(option_field(c.line, n));
    const QuestionFit fit =
        measure_question(decode_cp1251(question_text(c.line)), options,
                         decode_cp1251(trim_right(key_field(c.line))), c.part_b());
    if (!fit.measured) return;
    const std::string slot = slot_name(c.slot) + ": ";
    if (!fit.text.whole()) {
        c.warning(kTextColumn,
                  slot + "текст вопроса не помещается в окне тренажёра: " + shown_of(fit.text) +
                      "; сократите его или перенесите часть в рисунок вопроса");
    }
    for (int n = 0; n < kOptionCount && !c.part_b(); ++n) {
        if (fit.options[n].whole()) continue;
        c.warning(kOptionColumn + kFieldWidth * n,
                  slot + "вариант " + std::to_string(n + 1) + " не помещается в окне тренажёра: " +
                      shown_of(fit.options[n]) + "; сократите его");
    }
    if (!fit.answer_whole) {
        c.warning(kKeyColumn, slot +
                                  "основной ответ не помещается в поле ответа: после неверного "
                                  "ответа ученик увидит его не целиком; сократите его, а полное "
                                  "написание оставьте другим ответом");
    }
}

// Where the picture field really begins when the line ends in "нет" or in the name of a picture
// of the folder; 0 when the line ends otherwise.
int picture_start(const LineCheck& c) {
    const auto blank = c.line.find_last_of(' ');
    if (blank == std::string_view::npos || blank + 1 < kKeyColumn) return 0;
    const std::string_view tail = c.line.substr(blank + 1);
    std::error_code ec;
    const bool picture =
        tail == kNoPicture ||
        (!tail.empty() && is_plain_file_name(decode_cp1251(tail)) &&
         std::filesystem::is_regular_file(c.pictures / path_from_utf8(decode_cp1251(tail)), ec));
    return picture ? static_cast<int>(blank) + 2 : 0;
}

// Whether a field's content begins at `column`: a byte there, and a blank (or the line's start)
// before it.
bool begins_at(std::string_view line, int column) {
    const auto i = static_cast<std::size_t>(column - 1);
    return column >= 1 && i < line.size() && line[i] != ' ' && (i == 0 || line[i - 1] == ' ');
}

// The leftmost field boundary from which on the fields are displaced by `shift` columns, given
// that the picture field is. Walking left from it, a boundary whose field begins `shift` columns
// away is displaced too, one whose field begins on it is where the displacement ends, and an
// empty field says nothing either way.
int shift_origin(std::string_view line, int shift) {
    int origin = kPictureColumn;
    for (int first = kKeyColumn; first >= kOptionColumn; first -= kFieldWidth) {
        if (begins_at(line, first + shift)) {
            origin = first;
        } else if (begins_at(line, first)) {
            break;
        }
    }
    return origin;
}

// False when the fields are not in their columns: a field before the picture field is shorter or
// longer than its width, so every later field is read from the wrong columns.
bool check_alignment(const LineCheck& c) {
    const int start = picture_start(c);
    if (start == 0 || start == kPictureColumn) return true;
    const int shift = start - kPictureColumn;
    const int origin = shift_origin(c.line, shift);
    // Shorter: the first displaced byte sits in the field that lost columns. Longer: the field
    // that gained columns spills over the boundary.
    const int blamed = shift < 0 ? origin + shift : origin - 1;
    const int n = std::abs(shift);
    c.error(kPictureColumn,
            "поле рисунка " + shown(c.line.substr(start - 1)) + " начинается в столбце " +
                std::to_string(start) + ": строка сдвинута на " +
                count_of(n, "столбец", "столбца", "столбцов") + (shift < 0 ? " влево" : " вправо") +
                ": похоже, поле «" + c.field_name(std::max(blamed, kTextColumn)) +
                (shift < 0 ? "» короче" : "» длиннее") +
                " своей ширины; остальные поля строки не проверялись");
    return false;
}

// A control character (ESC, BEL, NUL, DEL and the rest below a blank) in a line: the trainer
// shows it as a box, a terminal would obey it, and Moodle XML cannot hold it.
void check_controls(const LineCheck& c) {
    const ControlCharacter found = first_control(c.line);
    if (found.at == std::string_view::npos) return;
    const int column = static_cast<int>(found.at) + 1;
    c.error(column, "в столбце " + std::to_string(column) + " стоит управляющий знак " +
                        found.name +
                        ": в тексте теста его быть не должно — тренажёр покажет его "
                        "квадратиком; уберите его");
}

void check_line(const LineCheck& c) {
    check_controls(c);
    const bool separated = check_separators(c);
    if (!check_length(c)) return;
    if (!check_alignment(c) || !separated) return;
    check_text(c);
    check_boundaries(c);
    if (c.part_b()) {
        check_part_b(c);
    } else {
        check_part_a(c);
    }
    check_look_alikes(c);
    check_picture(c);
    check_fit(c);
}
}  // namespace

std::string reserved_name_text(const std::string& what, const std::string& name) {
    return "имя " + what + " «" + name +
           "» Windows не даёт файлу (CON, PRN, AUX, NUL, COM1–COM9, LPT1–LPT9 с любым "
           "расширением или точка либо пробел в конце): тесты переносят на компьютеры с Windows, "
           "где такой файл не открыть; назовите его, например, «" +
           windows_safe_name(name) + "»";
}

std::string shown(std::string_view bytes) { return "«" + decode_cp1251(bytes) + "»"; }

void check_question_line(const std::string& name, int number, std::string_view line, int slot,
                         const std::filesystem::path& pictures, Report& report) {
    check_line({name, number, line, slot, pictures, report});
}

void explain_missing_caption(const std::string& name, int number, std::string_view line,
                             Report& report) {
    const std::string expected = "«" + slot_name(number - 1) + "»";
    auto at = [&](std::size_t i) { return i < line.size() ? line[i] : ' '; };
    if (trim_right(line).empty()) {
        report.error(name, number, 1,
                     "строка из одних пробелов: строка неиспользуемой ячейки "
                     "должна быть совсем пустой");
    } else if ((at(1) == 'A' || at(1) == 'B') && is_digit(at(2))) {
        report.error(name, number, 2,
                     std::string("латинская буква «") + at(1) + "» в подписи, а нужна русская «" +
                         (at(1) == 'A' ? "А" : "В") + "»: ячейка не появится");
    } else if ((at(1) == kSmallA || at(1) == kSmallVe) && is_digit(at(2))) {
        report.error(name, number, 2,
                     "строчная буква «" + char_at(line, 2) +
                         "» в подписи, а нужна заглавная: ячейка не появится");
    } else if (is_part_letter(at(0)) && is_digit(at(1))) {
        report.error(name, number, 1,
                     "подпись начинается в столбце 1, а должна в столбце 2 "
                     "(ожидалась " +
                         expected + " в столбцах 2–4)");
    } else if (is_part_letter(at(1)) && is_digit(at(2)) && !is_digit(at(3)) && at(3) != ' ') {
        report.error(name, number, 4,
                     "после " + shown(line.substr(1, 2)) +
                         " в столбце 4 должен стоять пробел: однозначная "
                         "подпись занимает три столбца");
    } else if (is_part_letter(at(1)) && is_digit(at(2))) {
        report.error(name, number, 2,
                     "ячейки " + shown(trim_right(line.substr(1, 3))) + " нет: " + slots_text());
    } else {
        report.error(name, number, 2,
                     "в столбцах 2–4 нет подписи ячейки (ожидалась " + expected +
                         "): программа строку пропустит; строка "
                         "неиспользуемой ячейки должна быть пустой");
    }
}

}  // namespace ct::tool
