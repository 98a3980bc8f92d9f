#include "tools/cli/verbs.h"

namespace ct::tool {

std::function<int()> declare_check(CLI::App& command);
std::function<int()> declare_build(CLI::App& command);
std::function<int()> declare_export(CLI::App& command);
std::function<int()> declare_import(CLI::App& command);
std::function<int()> declare_report(CLI::App& command);

const std::vector<Verb>& verbs() {
    static const std::vector<Verb> table = {
        {"check", "проверить тесты (файлы или папки tests)", "не указано, что проверять",
         declare_check},
        {"build", "собрать тест и его инструкцию из исходника", "нужны исходник и -o файл теста",
         declare_build},
        {"export", "выгрузить тест в исходник или, с --to, в банк для Moodle",
         "нужны файл теста и -o исходник", declare_export},
        {"import", "вопросы Moodle (XML, GIFT, Aiken) в исходник теста",
         "нужны файл вопросов и -o исходник", declare_import},
        {"report", "отчёт по классу из журнала попыток: таблицы и страница с графиками",
         "не указана папка журнала", declare_report},
    };
    return table;
}

}  // namespace ct::tool
