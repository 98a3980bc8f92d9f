// `ctprep-tool export TEST -o SOURCE`, or `export --to FORMAT TEST [-o FILE]`: a test as its
// source, or as a bank of one of the formats that are written.
#include <iostream>
#include <memory>

#include "tools/cli/verbs.h"
#include "tools/formats/convert.h"
#include "tools/formats/format_table.h"

namespace ct::tool {

std::function<int()> declare_export(CLI::App& command) {
    auto a = std::make_shared<ExportRequest>();
    command.add_flag("--force", a->force, "выгрузить и тест с ошибками");
    command.add_flag("--replace", a->replace,
                     "заменить исходник или файл банка, даже если его писал не ctprep-tool или "
                     "его правили (без ключа молча заменяется только нетронутый файл, "
                     "записанный ctprep-tool)");
    command.add_option("--to", a->format, "формат банка вопросов: " + written_names())
        ->type_name("ФОРМАТ");
    command.add_option("ТЕСТ", a->test, "файл теста")->required();
    command.add_option("-o", a->output, "исходник (или с --to файл банка; без -o — на экран)")
        ->type_name("ФАЙЛ");
    return [a] { return export_command(*a, std::cout, std::cerr); };
}

}  // namespace ct::tool
