// ctprep-tool: checks test files, compiles them from a readable source and exports them back.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "build.h"
#include "commands.h"
#include "diagnostic.h"
#include "folder_check.h"
#include "help_format.h"
#include "workplace.h"

namespace {

constexpr int kClean = 0, kErrors = 1, kUsage = 2;

void print(const ct::tool::Report& report, std::ostream& out) {
    out << ct::tool::format_text(report);
}

// One command of the tool: its part of the command line, what it says when its arguments are
// incomplete, and what it does once they are read.
struct Verb {
    CLI::App* app = nullptr;
    std::string incomplete;
    std::function<int()> run;
};

// The arguments of the verbs, filled in by parsing.
struct Arguments {
    std::vector<std::string> paths;
    std::string in, out;
    bool json = false, force = false;
    ct::tool::ImportRequest import;
    std::string to;  // export --to: the bank format
};

Verb add_check(CLI::App& tool, Arguments& a) {
    CLI::App* app = tool.add_subcommand("check", "проверить тесты (файлы или папки tests)");
    app->add_flag("--json", a.json, "выдать замечания в формате JSON");
    app->add_option("ПУТЬ", a.paths, "файл теста или папка с тестами")->required();
    return {app, "не указано, что проверять", [&a]() {
                for (const auto& p : a.paths) {
                    std::error_code ec;
                    if (!std::filesystem::exists(ct::path_from_utf8(p), ec)) {
                        std::cerr << "ctprep-tool: нет такого файла или папки: " << p << "\n";
                        return kUsage;
                    }
                }
                ct::tool::Report report;
                int files = 0;
                for (const auto& p : a.paths) {
                    files += ct::tool::check_path(ct::path_from_utf8(p), p, report);
                }
                if (a.json) {
                    std::cout << ct::tool::format_json(report);
                } else {
                    print(report, std::cout);
                    std::cout << "проверено тестов: " << files << "; ошибок: " << report.errors()
                              << ", предупреждений: " << report.warnings() << "\n";
                }
                return report.errors() > 0 ? kErrors : kClean;
            }};
}

Verb add_build(CLI::App& tool, Arguments& a) {
    CLI::App* app = tool.add_subcommand("build", "собрать тест и его инструкцию из исходника");
    app->add_option("ИСХОДНИК", a.in, "исходник теста (.toml)")->required();
    app->add_option("-o", a.out, "файл теста, который будет записан")
        ->type_name("ТЕСТ")
        ->required();
    return {app, "нужны исходник и -o файл теста", [&a]() {
                ct::tool::Report report;
                const auto built = ct::tool::build_test(ct::path_from_utf8(a.in), a.in,
                                                        ct::path_from_utf8(a.out), report);
                print(report, std::cerr);
                if (built) std::cout << ct::tool::built_line(*built) << "\n";
                return built ? kClean : kErrors;
            }};
}

Verb add_export(CLI::App& tool, Arguments& a) {
    CLI::App* app =
        tool.add_subcommand("export", "выгрузить тест в исходник или, с --to, в банк для Moodle");
    app->add_flag("--force", a.force, "выгрузить и тест с ошибками");
    app->add_option("--to", a.to, "формат банка вопросов: moodle-xml или gift")
        ->type_name("ФОРМАТ");
    app->add_option("ТЕСТ", a.in, "файл теста")->required();
    app->add_option("-o", a.out, "исходник (или с --to файл банка; без -o — на экран)")
        ->type_name("ФАЙЛ");
    return {app, "нужны файл теста и -o исходник", [&a]() {
                if (!a.to.empty())
                    return ct::tool::export_to_command({a.in, a.to, a.out, a.force}, std::cout,
                                                       std::cerr);
                if (a.out.empty()) {
                    std::cerr << "ctprep-tool: нужны файл теста и -o исходник\n";
                    return kUsage;
                }
                ct::tool::Report report;
                const bool ok = ct::tool::export_test(ct::path_from_utf8(a.in), a.in,
                                                      ct::path_from_utf8(a.out), a.force, report);
                print(report, std::cerr);
                return ok ? kClean : kErrors;
            }};
}

Verb add_import(CLI::App& tool, Arguments& a) {
    CLI::App* app =
        tool.add_subcommand("import", "вопросы Moodle (XML, GIFT, Aiken) в исходник теста");
    app->add_option("--format", a.import.format, "moodle-xml, gift или aiken; без него — по файлу")
        ->type_name("ФОРМАТ");
    app->add_option("--pictures", a.import.pictures, "папка для рисунков; без неё — у исходника")
        ->type_name("ПАПКА");
    app->add_option("--minutes", a.import.minutes, "время теста в минутах")
        ->type_name("N")
        ->check(ct::tool::whole_number(1, 9999, "время теста в минутах"));
    app->add_option("ФАЙЛ", a.import.input, "файл банка вопросов")->required();
    app->add_option("-o", a.import.output, "исходник, который будет записан")
        ->type_name("ИСХОДНИК")
        ->required();
    return {app, "нужны файл вопросов и -o исходник",
            [&a]() { return ct::tool::import_command(a.import, std::cout, std::cerr); }};
}

// What went wrong with the command line, in the words the teachers read.
std::string problem(const CLI::App& tool, const Verb* verb) {
    const std::vector<std::string> extra = tool.remaining(true);
    if (!verb) {
        if (!extra.empty()) return "неизвестная команда " + extra.front();
        return "не указана команда";
    }
    for (const auto& e : extra) {
        if (e.starts_with("-") && e != "-") return "неизвестный ключ " + e;
    }
    if (!extra.empty()) return "лишний аргумент " + extra.front() + "; " + verb->incomplete;
    return verb->incomplete;
}

int run(std::vector<std::string> args) {
    CLI::App tool("ctprep-tool: проверка, сборка и выгрузка тестов ctprep", "ctprep-tool");
    // "/tests" is a path on every system: Windows-style "/option" keys would take it for one.
    tool.allow_windows_style_options(false);
    tool.formatter(std::make_shared<ct::tool::RussianHelp>());
    tool.set_help_flag("-h,--help", "показать справку (и у каждой команды)")->group("Ключи");
    tool.set_version_flag("--version", "ctprep-tool " CTPREP_VERSION, "показать версию")
        ->group("Ключи");
    tool.require_subcommand(1);
    Arguments a;
    const std::vector<Verb> verbs = {add_check(tool, a), add_build(tool, a), add_export(tool, a),
                                     add_import(tool, a)};
    for (const auto& v : verbs) {
        v.app->set_help_flag("-h,--help", "показать справку по команде");
        v.app->group("Команды");
        for (CLI::Option* o : v.app->get_options()) {
            o->group("Ключи");
            // A positional's name already says what it is.
            if (o->get_positional()) o->type_name("");
        }
    }
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    try {
        tool.parse(args);
    } catch (const CLI::CallForHelp& e) {
        return tool.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return tool.exit(e);
    } catch (const CLI::ValidationError& e) {
        // The check's own words: "--minutes: время теста в минутах — целое число от 1 до 9999".
        std::cerr << "ctprep-tool: " << e.what() << "\n";
        return kUsage;
    } catch (const CLI::ParseError&) {
        const Verb* verb = nullptr;
        for (const auto& v : verbs) {
            if (v.app->parsed()) verb = &v;
        }
        std::cerr << "ctprep-tool: " << problem(tool, verb) << "\n"
                  << (verb ? verb->app->help(tool.get_name()) : tool.help());
        return kUsage;
    }
    for (const auto& v : verbs) {
        if (!v.app->parsed()) continue;
        // Nothing the tool does may end it without a word, out of memory included.
        try {
            return v.run();
        } catch (const std::exception& e) {
            std::cerr << "ctprep-tool: работа прервана: " << e.what() << "\n";
            return kErrors;
        }
    }
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) { return run(ct::program_arguments(argc, argv)); }
