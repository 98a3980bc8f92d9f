// ctprep-tool: checks test files, compiles them from a readable source, exports them back and
// brings in question banks. The verbs are the rows of verbs.cpp; this file makes the command line
// of them and runs the one that was asked for.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/workplace.h"
#include "tools/cli/help_format.h"
#include "tools/cli/verbs.h"
#include "tools/findings/exit_status.h"
#include "tools/findings/terminal_text.h"

namespace {

using ct::tool::Verb;

// A verb on the command line: its row, its part of the parser and what carries it out.
struct Declared {
    const Verb* verb;
    CLI::App* command;
    std::function<int()> run;
};

Declared declare(CLI::App& tool, const Verb& verb) {
    CLI::App* command = tool.add_subcommand(verb.name, verb.summary);
    std::function<int()> run = verb.declare(*command);
    command->set_help_flag("-h,--help", "показать справку по команде");
    command->group("Команды");
    for (CLI::Option* o : command->get_options()) {
        o->group("Ключи");
        // A positional's name already says what it is.
        if (o->get_positional()) o->type_name("");
    }
    return {&verb, command, std::move(run)};
}

// What went wrong with the command line, in the words the teachers read.
std::string problem(const CLI::App& tool, const Declared* declared) {
    const std::vector<std::string> extra = tool.remaining(true);
    if (!declared) {
        if (!extra.empty()) return "неизвестная команда " + ct::tool::terminal_text(extra.front());
        return "не указана команда";
    }
    for (const auto& e : extra) {
        if (e.starts_with("-") && e != "-") return "неизвестный ключ " + ct::tool::terminal_text(e);
    }
    const std::string incomplete = declared->verb->incomplete;
    if (!extra.empty())
        return "лишний аргумент " + ct::tool::terminal_text(extra.front()) + "; " + incomplete;
    return incomplete;
}

int run(std::vector<std::string> args) {
    using namespace ct::tool;
    CLI::App tool("ctprep-tool: проверка, сборка и выгрузка тестов ctprep", "ctprep-tool");
    // "/tests" is a path on every system: Windows-style "/option" keys would take it for one.
    tool.allow_windows_style_options(false);
    tool.formatter(std::make_shared<RussianHelp>());
    tool.set_help_flag("-h,--help", "показать справку (и у каждой команды)")->group("Ключи");
    tool.set_version_flag("--version", "ctprep-tool " CTPREP_VERSION, "показать версию")
        ->group("Ключи");
    tool.require_subcommand(1);
    std::vector<Declared> declared;
    for (const auto& verb : verbs()) declared.push_back(declare(tool, verb));
    const auto parsed = [&]() -> const Declared* {
        for (const auto& d : declared) {
            if (d.command->parsed()) return &d;
        }
        return nullptr;
    };
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    try {
        tool.parse(args);
    } catch (const CLI::CallForHelp& e) {
        return tool.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return tool.exit(e);
    } catch (const CLI::ValidationError& e) {
        // The check's own words: "--minutes: время теста в минутах — целое число от 1 до …".
        std::cerr << "ctprep-tool: " << e.what() << "\n";
        return kUsage;
    } catch (const CLI::ParseError&) {
        const Declared* d = parsed();
        std::cerr << "ctprep-tool: " << problem(tool, d) << "\n"
                  << (d ? d->command->help(tool.get_name()) : tool.help());
        return kUsage;
    }
    const Declared* d = parsed();
    if (!d) return kUsage;
    // Nothing the tool does may end it without a word, out of memory included.
    try {
        return d->run();
    } catch (const std::exception& e) {
        std::cerr << "ctprep-tool: работа прервана: " << ct::tool::terminal_text(e.what()) << "\n";
        return kErrors;
    }
}

}  // namespace

int main(int argc, char** argv) { return run(ct::program_arguments(argc, argv)); }
