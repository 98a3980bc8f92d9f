#include "tools/check/folder_check.h"

#include <vector>

#include "core/workplace.h"
#include "tools/check/test_checks.h"
#include "tools/findings/exit_status.h"
#include "tools/findings/terminal_text.h"

namespace ct::tool {

int check_path(const std::filesystem::path& path, const std::string& name, Report& report) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        check_test(path, name, report);
        return 1;
    }
    const std::vector<std::string> tests = list_files(path, kTestPattern);
    if (tests.empty()) {
        report.error(
            name, 1, 1,
            "в папке нет ни одного теста (файлов «*.txt*»): укажите папку tests или файл теста");
        return 0;
    }
    // A file in the folder is named as the system writes paths: "tests/a.txt", "tests\a.txt".
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    const bool ends = name.ends_with('/') || name.ends_with(separator);
    const std::string prefix = ends ? name : name + separator;
    for (const auto& file : tests) check_test(path / path_from_utf8(file), prefix + file, report);
    return static_cast<int>(tests.size());
}

int check_command(const CheckRequest& request, std::ostream& out, std::ostream& err) {
    for (const auto& p : request.paths) {
        std::error_code ec;
        if (!std::filesystem::exists(path_from_utf8(p), ec)) {
            err << "ctprep-tool: нет такого файла или папки: " << terminal_text(p) << "\n";
            return kUsage;
        }
    }
    Report report;
    int files = 0;
    for (const auto& p : request.paths) files += check_path(path_from_utf8(p), p, report);
    if (request.json) {
        out << format_json(report);
    } else {
        out << format_text(report) << "проверено тестов: " << files
            << "; ошибок: " << report.errors() << ", предупреждений: " << report.warnings() << "\n";
    }
    return report.errors() > 0 ? kErrors : kClean;
}

}  // namespace ct::tool
