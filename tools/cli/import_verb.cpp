// `ctprep-tool import BANK -o SOURCE`: a bank of one of the formats that are read, as a source.
#include <iostream>
#include <memory>

#include "tools/cli/help_format.h"
#include "tools/cli/verbs.h"
#include "tools/formats/convert.h"
#include "tools/formats/format_table.h"
#include "tools/source/source.h"

namespace ct::tool {

std::function<int()> declare_import(CLI::App& command) {
    auto a = std::make_shared<ImportRequest>();
    command.add_option("--format", a->format, read_names() + "; без него — по файлу")
        ->type_name("ФОРМАТ");
    command.add_option("--pictures", a->pictures, "папка для рисунков; без неё — у исходника")
        ->type_name("ПАПКА");
    command.add_option("--minutes", a->minutes, "время теста в минутах")
        ->type_name("N")
        ->check(whole_number(1, kMostMinutes, "время теста в минутах"));
    command.add_flag("--replace", a->replace,
                     "заменить исходник, даже если его писал не ctprep-tool или его правили");
    command.add_option("ФАЙЛ", a->input, "файл банка вопросов")->required();
    command.add_option("-o", a->output, "исходник, который будет записан")
        ->type_name("ИСХОДНИК")
        ->required();
    return [a] { return import_command(*a, std::cout, std::cerr); };
}

}  // namespace ct::tool
