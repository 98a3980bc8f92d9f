// `ctprep-tool export TEST -o SOURCE`, or `export --to FORMAT TEST [-o FILE]`: a test as its
// source, or as a bank of one of the formats that are written.
#include <iostream>
#include <memory>

#include "core/workplace.h"
#include "tools/cli/verbs.h"
#include "tools/findings/exit_status.h"
#include "tools/formats/convert.h"
#include "tools/formats/format_table.h"
#include "tools/source/export.h"

namespace ct::tool {
namespace {

int export_test(const ExportToRequest& a) {
    if (!a.format.empty()) return export_to_command(a, std::cout, std::cerr);
    if (a.output.empty()) {
        std::cerr << "ctprep-tool: нужны файл теста и -o исходник\n";
        return kUsage;
    }
    Report report;
    const bool ok = export_test(path_from_utf8(a.test), a.test, path_from_utf8(a.output), a.force,
                                report, a.replace);
    std::cerr << format_text(report);
    return ok ? kClean : kErrors;
}

}  // namespace

std::function<int()> declare_export(CLI::App& command) {
    auto a = std::make_shared<ExportToRequest>();
    command.add_flag("--force", a->force, "выгрузить и тест с ошибками");
    command.add_flag("--replace", a->replace,
                     "заменить исходник, даже если его писал не ctprep-tool или его правили");
    command.add_option("--to", a->format, "формат банка вопросов: " + written_names())
        ->type_name("ФОРМАТ");
    command.add_option("ТЕСТ", a->test, "файл теста")->required();
    command.add_option("-o", a->output, "исходник (или с --to файл банка; без -o — на экран)")
        ->type_name("ФАЙЛ");
    return [a] { return export_test(*a); };
}

}  // namespace ct::tool
