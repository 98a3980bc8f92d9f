// ctprep-tool: checks test files, compiles them from a readable source and exports them back.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "build.h"
#include "diagnostic.h"
#include "folder_check.h"
#include "workplace.h"

namespace {

constexpr int kClean = 0, kErrors = 1, kUsage = 2;

constexpr const char* kUsageText =
    "Использование:\n"
    "  ctprep-tool check [--json] ПУТЬ...          проверить тесты (файлы или папки tests)\n"
    "  ctprep-tool build ИСХОДНИК.toml -o ТЕСТ.txt   собрать тест и его инструкцию\n"
    "  ctprep-tool export [--force] ТЕСТ.txt -o ИСХОДНИК.toml   выгрузить тест в исходник\n";

int usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "ctprep-tool: " << problem << "\n";
    std::cerr << kUsageText;
    return kUsage;
}

void print(const ct::tool::Report& report, std::ostream& out) {
    for (const auto& d : report.sorted()) out << ct::tool::format_text(d) << "\n";
}

int check(const std::vector<std::string>& args) {
    bool json = false;
    std::vector<std::string> paths;
    for (const auto& a : args) {
        if (a == "--json") {
            json = true;
        } else if (a.starts_with("-") && a != "-") {
            return usage("неизвестный ключ " + a);
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) return usage("не указано, что проверять");
    ct::tool::Report report;
    int files = 0;
    for (const auto& p : paths) {
        std::error_code ec;
        if (!std::filesystem::exists(ct::path_from_utf8(p), ec)) {
            return usage("нет такого файла или папки: " + p);
        }
        files += ct::tool::check_path(ct::path_from_utf8(p), p, report);
    }
    if (json) {
        std::cout << ct::tool::format_json(report.sorted());
    } else {
        print(report, std::cout);
        std::cout << "проверено тестов: " << files << "; ошибок: " << report.errors()
                  << ", предупреждений: " << report.warnings() << "\n";
    }
    return report.errors() > 0 ? kErrors : kClean;
}

// SOURCE -o TARGET, with the flags the subcommand allows.
bool in_and_out(const std::vector<std::string>& args, std::string& in, std::string& out,
                bool* force) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && out.empty()) {
            out = args[++i];
        } else if (force && args[i] == "--force") {
            *force = true;
        } else if (args[i].starts_with("-") || !in.empty()) {
            return false;
        } else {
            in = args[i];
        }
    }
    return !in.empty() && !out.empty();
}

int build(const std::vector<std::string>& args) {
    std::string in, out;
    if (!in_and_out(args, in, out, nullptr)) return usage("нужны исходник и -o файл теста");
    ct::tool::Report report;
    const bool ok =
        ct::tool::build_test(ct::path_from_utf8(in), in, ct::path_from_utf8(out), report);
    print(report, std::cerr);
    return ok ? kClean : kErrors;
}

int export_(const std::vector<std::string>& args) {
    std::string in, out;
    bool force = false;
    if (!in_and_out(args, in, out, &force)) return usage("нужны файл теста и -o исходник");
    ct::tool::Report report;
    const bool ok =
        ct::tool::export_test(ct::path_from_utf8(in), in, ct::path_from_utf8(out), force, report);
    print(report, std::cerr);
    return ok ? kClean : kErrors;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> all = ct::program_arguments(argc, argv);
    if (all.empty()) return usage("не указана команда");
    const std::string command = all[0];
    const std::vector<std::string> args(all.begin() + 1, all.end());
    if (command == "check") return check(args);
    if (command == "build") return build(args);
    if (command == "export") return export_(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsageText;
        return kClean;
    }
    return usage("неизвестная команда " + command);
}
