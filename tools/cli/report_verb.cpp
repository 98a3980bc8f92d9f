// `ctprep-tool report JOURNAL [-o FOLDER] [--test TEST] [--attempts first|last|best|all]
// [--from DATE] [--to DATE] [--csv comma|semicolon]`: the class report over a journal.
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/file_name.h"
#include "tools/cli/verbs.h"
#include "tools/findings/exit_status.h"
#include "tools/report/report_command.h"

namespace ct::tool {
namespace {

struct ReportArguments {
    std::string journal, out, test, from, to;
    std::string choice = "first", csv = "comma";
};

const std::map<std::string, AttemptChoice> kChoices{{"first", AttemptChoice::First},
                                                    {"last", AttemptChoice::Last},
                                                    {"best", AttemptChoice::Best},
                                                    {"all", AttemptChoice::All}};
const std::map<std::string, CsvDialect> kDialects{{"comma", CsvDialect::Comma},
                                                  {"semicolon", CsvDialect::Semicolon}};

// The value of a word option, or a message naming the words it takes.
template <typename Value>
std::optional<Value> word(const std::map<std::string, Value>& words, const std::string& given,
                          const char* option) {
    const auto it = words.find(given);
    if (it != words.end()) return it->second;
    std::string names;
    for (const auto& [name, value] : words) names += (names.empty() ? "" : ", ") + name;
    std::cerr << "ctprep-tool: " << option << ": «" << given << "» — не одно из: " << names << "\n";
    return std::nullopt;
}

}  // namespace

std::function<int()> declare_report(CLI::App& command) {
    auto a = std::make_shared<ReportArguments>();
    command.add_option("ЖУРНАЛ", a->journal, "папка журнала попыток")->required();
    command
        .add_option("-o", a->out, "папка для students.csv, questions.csv, tests.csv и report.html")
        ->type_name("ПАПКА");
    command
        .add_option(
            "--test", a->test,
            "тест, каков он сейчас: попытки прежних версий проверяются заново по его "
            "ключам (без него тест ищется рядом с папкой журнала и в соседней папке tests/)")
        ->type_name("ТЕСТ");
    command
        .add_option("--attempts", a->choice,
                    "какие попытки ученика учитывать: first (первую, по умолчанию), last, best "
                    "или all")
        ->type_name("КАКИЕ");
    command.add_option("--from", a->from, "только попытки, законченные в этот день или позже")
        ->type_name("ГГГГ-ММ-ДД");
    command.add_option("--to", a->to, "только попытки, законченные в этот день или раньше")
        ->type_name("ГГГГ-ММ-ДД");
    command
        .add_option("--csv", a->csv,
                    "таблицы: comma (запятые и точка, по умолчанию) или semicolon (точка с "
                    "запятой и десятичная запятая, для русской настройки таблиц)")
        ->type_name("ВИД");
    return [a] {
        ReportRequest r;
        r.journal = path_from_utf8(a->journal);
        if (!a->out.empty()) r.output = path_from_utf8(a->out);
        if (!a->test.empty()) r.test = path_from_utf8(a->test);
        const auto choice = word(kChoices, a->choice, "--attempts");
        const auto csv = word(kDialects, a->csv, "--csv");
        if (!choice || !csv) return static_cast<int>(kUsage);
        r.choice = *choice;
        r.from = a->from;
        r.to = a->to;
        r.csv = *csv;
        return report_command(r, std::cout, std::cerr);
    };
}

}  // namespace ct::tool
