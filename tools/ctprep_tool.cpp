// ctprep-tool: checks test files, compiles them from a readable source and exports them back.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "build.h"
#include "commands.h"
#include "diagnostic.h"
#include "folder_check.h"
#include "workplace.h"

namespace {

constexpr int kClean = 0, kErrors = 1, kUsage = 2;

constexpr const char* kUsageText =
    "Использование:\n"
    "  ctprep-tool check [--json] ПУТЬ...          проверить тесты (файлы или папки tests)\n"
    "  ctprep-tool build ИСХОДНИК.toml -o ТЕСТ.txt   собрать тест и его инструкцию\n"
    "  ctprep-tool export [--force] ТЕСТ.txt -o ИСХОДНИК.toml   выгрузить тест в исходник\n"
    "  ctprep-tool import [--format moodle-xml|gift|aiken] [--pictures ПАПКА] [--minutes N]\n"
    "                     ФАЙЛ -o ИСХОДНИК.toml     вопросы Moodle в исходник\n"
    "  ctprep-tool export --to moodle-xml|gift [--force] ТЕСТ.txt [-o ФАЙЛ]   тест для Moodle\n";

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

// The value after each of `keys`, taken out of `args`; false when one has no value.
bool take_values(std::vector<std::string>& args,
                 std::initializer_list<std::pair<const char*, std::string*>> keys) {
    for (std::size_t i = 0; i < args.size();) {
        bool taken = false;
        for (const auto& [key, value] : keys) {
            if (args[i] != key) continue;
            if (i + 1 >= args.size()) return false;
            *value = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            taken = true;
        }
        if (!taken) ++i;
    }
    return true;
}

int import(std::vector<std::string> args) {
    ct::tool::ImportRequest request;
    std::string minutes;
    if (!take_values(args, {{"--format", &request.format},
                            {"--pictures", &request.pictures},
                            {"--minutes", &minutes}}) ||
        !in_and_out(args, request.input, request.output, nullptr))
        return usage("нужны файл вопросов и -o исходник");
    if (!minutes.empty()) {
        request.minutes = std::atoi(minutes.c_str());
        if (request.minutes < 1 || request.minutes > 9999)
            return usage("--minutes — целое число минут больше нуля");
    }
    return ct::tool::import_command(request, std::cout, std::cerr);
}

int export_to(std::vector<std::string> args) {
    ct::tool::ExportToRequest request;
    if (!take_values(args, {{"--to", &request.format}, {"-o", &request.output}}))
        return usage("нужны --to ФОРМАТ и файл теста");
    for (const auto& a : args) {
        if (a == "--force") {
            request.force = true;
        } else if (a.starts_with("-") || !request.test.empty()) {
            return usage("нужны --to ФОРМАТ и файл теста");
        } else {
            request.test = a;
        }
    }
    if (request.test.empty()) return usage("нужны --to ФОРМАТ и файл теста");
    return ct::tool::export_to_command(request, std::cout, std::cerr);
}

int export_(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--to") != args.end()) return export_to(args);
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
    if (command == "import") return import(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsageText;
        return kClean;
    }
    return usage("неизвестная команда " + command);
}
