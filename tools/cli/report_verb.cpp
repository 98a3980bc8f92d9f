// `ctprep-tool report JOURNAL [-o FOLDER]`: the class report over a journal of attempts.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "core/workplace.h"
#include "tools/cli/verbs.h"
#include "tools/findings/exit_status.h"
#include "tools/report/report_command.h"

namespace ct::tool {
namespace {

struct ReportArguments {
    std::string journal, out;
};

}  // namespace

std::function<int()> declare_report(CLI::App& command) {
    auto a = std::make_shared<ReportArguments>();
    command.add_option("ЖУРНАЛ", a->journal, "папка журнала попыток")->required();
    command.add_option("-o", a->out, "папка для students.csv, questions.csv и report.html")
        ->type_name("ПАПКА");
    return [a] {
        std::optional<std::filesystem::path> out;
        if (!a->out.empty()) out = path_from_utf8(a->out);
        return ct::tool::report_command(path_from_utf8(a->journal), out, std::cout, std::cerr);
    };
}

}  // namespace ct::tool
