// `ctprep-tool check PATH…`: every test of the files and folders given, as the trainer reads it.
#include <filesystem>
#include <iostream>
#include <memory>

#include "core/workplace.h"
#include "tools/check/folder_check.h"
#include "tools/cli/verbs.h"
#include "tools/findings/exit_status.h"
#include "tools/findings/terminal_text.h"

namespace ct::tool {
namespace {

struct CheckArguments {
    std::vector<std::string> paths;
    bool json = false;
};

int check(const CheckArguments& a) {
    for (const auto& p : a.paths) {
        std::error_code ec;
        if (!std::filesystem::exists(path_from_utf8(p), ec)) {
            std::cerr << "ctprep-tool: нет такого файла или папки: " << terminal_text(p) << "\n";
            return kUsage;
        }
    }
    Report report;
    int files = 0;
    for (const auto& p : a.paths) files += check_path(path_from_utf8(p), p, report);
    if (a.json) {
        std::cout << format_json(report);
    } else {
        std::cout << format_text(report) << "проверено тестов: " << files
                  << "; ошибок: " << report.errors() << ", предупреждений: " << report.warnings()
                  << "\n";
    }
    return report.errors() > 0 ? kErrors : kClean;
}

}  // namespace

std::function<int()> declare_check(CLI::App& command) {
    auto a = std::make_shared<CheckArguments>();
    command.add_flag("--json", a->json, "выдать замечания в формате JSON");
    command.add_option("ПУТЬ", a->paths, "файл теста или папка с тестами")->required();
    return [a] { return check(*a); };
}

}  // namespace ct::tool
