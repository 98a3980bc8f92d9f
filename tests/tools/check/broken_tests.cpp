#include "tests/tools/check/broken_tests.h"

namespace ct::tool::testing {
namespace {

constexpr Level E = Level::Error;
constexpr Level W = Level::Warning;

// Replaces the bytes from column `column` on (1-based) of line `n` (1-based).
void put(GoodTest& t, int n, int column, const std::string& utf8) {
    auto& line = t.lines[n - 1];
    const std::string bytes = cp(utf8);
    line.replace(static_cast<std::size_t>(column - 1), bytes.size(), bytes);
}

void key(GoodTest& t, int n, const std::string& k) {
    put(t, n, 800, k + blanks(50 - cp(k).size()));
}

void picture(GoodTest& t, int n, const std::string& utf8) {
    t.lines[n - 1].resize(849);
    t.lines[n - 1] += cp(utf8);
}

}  // namespace

const std::vector<Row>& broken_tests() {
    static const std::vector<Row> table = {
        // Captions
        {"latin_letter",
         [](GoodTest& t) { t.lines[0][1] = 'A'; },
         {{"t.txt", 1, 2, E, "латинская буква «A»"}}},
        {"small_letter",
         [](GoodTest& t) { put(t, 1, 2, "а"); },
         {{"t.txt", 1, 2, E, "строчная буква «а»"}}},
        {"one_digit_caption_without_blank",
         [](GoodTest& t) { t.lines[0].erase(3, 2); },
         {{"t.txt", 1, 4, E, "после «А1» в столбце 4 должен стоять пробел"}}},
        {"one_blank_after_caption",
         [](GoodTest& t) { t.lines[0].erase(3, 1); },
         {{"t.txt", 1, 5, E, "в столбце 5, между подписью и текстом вопроса, стоит «С»"},
          {"t.txt", 1, 850, E,
           "поле рисунка «нет» начинается в столбце 849: строка сдвинута на 1 "
           "столбец влево"}}},
        {"caption_from_column_1",
         [](GoodTest& t) { t.lines[0].erase(0, 1); },
         {{"t.txt", 1, 1, E, "подпись начинается в столбце 1"}}},
        {"caption_of_no_slot",
         [](GoodTest& t) { put(t, 1, 2, "А61"); },
         {{"t.txt", 1, 2, E, "ячейки «А61» нет"}}},
        {"caption_on_wrong_line",
         [](GoodTest& t) {
             t.lines[4] = t.lines[0];
             t.lines[0].clear();
         },
         {{"t.txt", 5, 2, E,
           "ячейка «А1» появится, но откроет строку 1; здесь должна стоять «А5»"}}},
        {"missing_blank_reads_as_other_caption",
         [](GoodTest& t) { put(t, 1, 2, "А10"); },
         {{"t.txt", 1, 2, E, "здесь должна стоять «А1» (похоже, после неё не хватает пробела)"}}},
        {"same_caption_twice",
         [](GoodTest& t) { t.lines[2] = t.lines[1]; },
         {{"t.txt", 3, 2, E, "подпись «А2» уже стоит на строке 2: вопрос посчитается дважды"},
          {"t.txt", 3, 2, E, "ячейка «А2» появится, но откроет строку 2"}}},
        {"caption_on_unused_line",
         [](GoodTest& t) { t.lines[74] = t.lines[60]; },
         {{"t.txt", 75, 2, E, "подпись «В1» на строке 75"}}},
        {"caption_after_time_line",
         [](GoodTest& t) { t.lines.push_back(t.lines[0]); },
         {{"t.txt", 81, 1, E, "после строки времени ещё 1 строк"},
          {"t.txt", 81, 2, E, "подпись «А1» на строке 81"}}},
        {"caption_on_time_line",
         [](GoodTest& t) { t.lines[79] = t.lines[0]; },
         {{"t.txt", 80, 1, E, "в строке времени «"},
          {"t.txt", 80, 2, E, "подпись «А1» на строке времени"}}},
        {"text_without_caption",
         [](GoodTest& t) { t.lines[3] = cp(" заметка для себя"); },
         {{"t.txt", 4, 2, E, "в столбцах 2–4 нет подписи ячейки (ожидалась «А4»)"}}},
        {"blank_unused_line",
         [](GoodTest& t) { t.lines[3] = "   "; },
         {{"t.txt", 4, 1, E, "строка из одних пробелов"}}},
        {"text_on_line_71_to_79",
         [](GoodTest& t) { t.lines[72] = "x"; },
         {{"t.txt", 73, 1, E, "строки 71–79 программа не читает"}}},
        {"no_question_at_all",
         [](GoodTest& t) {
             for (int n : {0, 1, 60}) t.lines[n].clear();
         },
         {{"t.txt", 1, 1, E, "ни одна строка не несёт подписи ячейки"}}},
        // Columns and fields
        {"column_1_not_blank",
         [](GoodTest& t) { t.lines[0][0] = '*'; },
         {{"t.txt", 1, 1, E, "в столбце 1 стоит «*»"}}},
        {"column_5_not_blank",
         [](GoodTest& t) { t.lines[0][4] = '-'; },
         {{"t.txt", 1, 5, E, "в столбце 5, между подписью и текстом вопроса, стоит «-»"}}},
        {"line_not_padded",
         [](GoodTest& t) { t.lines[0] = t.lines[0].substr(0, 620); },
         {{"t.txt", 1, 621, E,
           "строка кончается в столбце 620, в поле «вариант 3 (столбцы 600–649)»"}}},
        {"option_padding_short_by_two",
         [](GoodTest& t) { t.lines[0].erase(520, 2); },
         {{"t.txt", 1, 850, E,
           "строка сдвинута на 2 столбца влево: похоже, поле «вариант 1 "
           "(столбцы 500–549)» короче своей ширины"}}},
        {"text_longer_than_its_field",
         [](GoodTest& t) { t.lines[1].insert(30, "abc"); },
         {{"t.txt", 2, 850, E,
           "строка сдвинута на 3 столбца вправо: похоже, поле «текст вопроса "
           "(столбцы 6–499)» длиннее своей ширины"}}},
        {"line_longer_than_899",
         [](GoodTest& t) { picture(t, 1, "нет" + blanks(60)); },
         {{"t.txt", 1, 853, E, "после «нет» стоят пробелы"},
          {"t.txt", 1, 900, E, "строка длиннее 899 столбцов"}}},
        {"no_question_text",
         [](GoodTest& t) { put(t, 1, 6, blanks(494)); },
         {{"t.txt", 1, 6, E, "нет текста вопроса"}}},
        {"item_7_does_not_break",
         [](GoodTest& t) { put(t, 2, 6, "Верно ли: 7) "); },
         {{"t.txt", 2, 16, W, "«7)» не начнёт новую строку"}}},
        {"digit_in_brackets_breaks",
         [](GoodTest& t) { put(t, 1, 6, "Найдите f(2)"); },
         {{"t.txt", 1, 16, W, "перед «2)» программа начнёт новую строку"}}},
        // Part A keys
        {"key_with_letter",
         [](GoodTest& t) { key(t, 1, "2а"); },
         {{"t.txt", 1, 801, E, "в ключе стоит «а»"}}},
        {"key_with_repeated_digit",
         [](GoodTest& t) { key(t, 2, "133"); },
         {{"t.txt", 2, 802, E, "цифра 3 повторяется"}}},
        {"key_out_of_order",
         [](GoodTest& t) { key(t, 2, "3 1"); },
         {{"t.txt", 2, 800, E, "цифры ключа «31» идут не по возрастанию"}}},
        {"key_for_blank_option",
         [](GoodTest& t) { key(t, 1, "5"); },
         {{"t.txt", 1, 800, E, "в ключе цифра 5, а вариант 5 пуст"}}},
        {"key_beyond_six",
         [](GoodTest& t) { key(t, 1, "7"); },
         {{"t.txt", 1, 800, E, "в ключе стоит «7»"}}},
        {"empty_key", [](GoodTest& t) { key(t, 1, ""); }, {{"t.txt", 1, 800, E, "ключ пуст"}}},
        {"no_options",
         [](GoodTest& t) { put(t, 1, 500, blanks(300)); },
         {{"t.txt", 1, 500, E, "нет ни одного варианта"},
          {"t.txt", 1, 800, E, "в ключе цифра 2, а вариант 2 пуст"}}},
        // Part B answers
        {"capital_letter_in_answer",
         [](GoodTest& t) { put(t, 61, 600, "Пятнадцать"); },
         {{"t.txt", 61, 600, W, "в ответе «Пятнадцать» есть заглавная буква «П»"}}},
        {"blank_main_answer",
         [](GoodTest& t) { key(t, 61, ""); },
         {{"t.txt", 61, 800, E, "нет основного ответа"}}},
        {"answer_in_option_field_1",
         [](GoodTest& t) { put(t, 61, 500, "пятнадцать"); },
         {{"t.txt", 61, 500, E, "ответ «пятнадцать» засчитан не будет"}}},
        // Control characters: a box in the trainer, a command to a terminal
        {"escape_in_text",
         [](GoodTest& t) { put(t, 1, 8, "\x1B[2J"); },
         {{"t.txt", 1, 8, E, "в столбце 8 стоит управляющий знак ESC"}}},
        {"nul_in_option",
         [](GoodTest& t) { put(t, 1, 501, std::string(1, '\0')); },
         {{"t.txt", 1, 501, E, "в столбце 501 стоит управляющий знак NUL"}}},
        // Pictures
        {"picture_name_windows_reserves",
         [](GoodTest& t) { picture(t, 2, "aux.png"); },
         {{"t.txt", 2, 850, E,
           "имя рисунка «aux.png» Windows не даёт файлу (CON, PRN, AUX, NUL, COM1–COM9, "
           "LPT1–LPT9 с любым расширением или точка либо пробел в конце): тесты переносят на "
           "компьютеры с Windows, где такой файл не открыть; назовите его, например, "
           "«aux_.png»"}}},
        {"no_with_trailing_blank",
         [](GoodTest& t) { picture(t, 1, "нет "); },
         {{"t.txt", 1, 853, E, "после «нет» стоят пробелы"}}},
        {"no_in_capitals",
         [](GoodTest& t) { picture(t, 1, "Нет"); },
         {{"t.txt", 1, 850, E, "«Нет» — не «нет»"}}},
        {"missing_picture",
         [](GoodTest& t) { picture(t, 2, "graf.png"); },
         {{"t.txt", 2, 850, E, "нет файла рисунка «graf.png»"}}},
        {"picture_in_other_case",
         [](GoodTest& t) { picture(t, 2, "Graph.PNG"); },
         {{"t.txt", 2, 850, W, "файла «Graph.PNG» нет, есть «graph.png»"}}},
        {"picture_outside_folder",
         [](GoodTest& t) { picture(t, 2, "../graph.png"); },
         {{"t.txt", 2, 850, E, "имя рисунка «../graph.png» должно быть именем файла"}}},
        {"picture_name_with_blanks",
         [](GoodTest& t) { picture(t, 2, "graph.png  "); },
         {{"t.txt", 2, 859, W, "после имени рисунка стоят пробелы"}}},
        // Time line
        {"no_time_line",
         [](GoodTest& t) { t.lines.resize(70); },
         {{"t.txt", 71, 1, E, "нет строки времени: в файле 70 строк"}}},
        {"time_line_empty",
         [](GoodTest& t) { t.lines[79].clear(); },
         {{"t.txt", 80, 1, E, "строка времени пуста"}}},
        {"time_line_in_words",
         [](GoodTest& t) { t.lines[79] = cp("сорок"); },
         {{"t.txt", 80, 1, E, "в строке времени «сорок» число минут должно быть больше нуля"}}},
        {"time_line_zero",
         [](GoodTest& t) { t.lines[79] = "0"; },
         {{"t.txt", 80, 1, E, "число минут должно быть больше нуля"}}},
        {"time_line_negative",
         [](GoodTest& t) { t.lines[79] = "-5"; },
         {{"t.txt", 80, 1, E, "в строке времени «-5» число минут должно быть больше нуля"}}},
        {"time_line_with_unit",
         [](GoodTest& t) { t.lines[79] = cp("45 мин"); },
         {{"t.txt", 80, 1, E,
           "только целое число минут, без пробелов и других знаков (программа прочтёт «45»)"}}},
        {"time_line_fraction",
         [](GoodTest& t) { t.lines[79] = "1.5"; },
         {{"t.txt", 80, 1, E, "(программа прочтёт «1.5»)"}}},
        {"time_line_leading_zero",
         [](GoodTest& t) { t.lines[79] = "045"; },
         {{"t.txt", 80, 1, E, "без ведущих нулей"}}},
        {"lines_after_time_line",
         [](GoodTest& t) { t.lines.push_back(""); },
         {{"t.txt", 81, 1, E, "после строки времени ещё 1 строк"}}},
        // Instructions
        {"instructions_run_together",
         [](GoodTest& t) { t.inc[0].pop_back(); },
         {{"t.inc", 1, 23, E, "«вопросов.» сольётся с «Желаем» из строки 2"}}},
        {"instructions_over_five_lines",
         [](GoodTest& t) { t.inc.insert(t.inc.begin() + 1, 4, cp("Ещё строка. ")); },
         {{"t.inc", 6, 1, E, "только первые пять строк, а в файле их 6"}}},
        {"instructions_missing",
         [](GoodTest& t) { t.inc.clear(); },
         {{"t.txt", 1, 1, W, "нет файла инструкции «t.inc»"}}},
    };
    return table;
}

}  // namespace ct::tool::testing
