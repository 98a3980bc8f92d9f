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
#include "tools/report/report_command.h"

namespace ct::tool {
namespace {

struct ReportArguments {
    std::string journal, out, test, from, to;
    AttemptChoice choice = AttemptChoice::First;
    CsvDialect csv = CsvDialect::Comma;
};

}  // namespace

std::function<int()> declare_report(CLI::App& command) {
    auto a = std::make_shared<ReportArguments>();
    command.add_option("ЖУРНАЛ", a->journal, "папка журнала попыток")->required();
    command
        .add_option("-o", a->out, "папка для students.csv, questions.csv, tests.csv и report.html")
        ->type_name("ПАПКА");
    command
        .add_option("--test", a->test,
                    "тест, каков он сейчас: попытки прежних версий проверяются заново по его "
                    "ключам (без него тест ищется рядом с папкой журнала и в её tests/)")
        ->type_name("ТЕСТ");
    const std::map<std::string, AttemptChoice> choices{{"first", AttemptChoice::First},
                                                       {"last", AttemptChoice::Last},
                                                       {"best", AttemptChoice::Best},
                                                       {"all", AttemptChoice::All}};
    command
        .add_option("--attempts", a->choice,
                    "какие попытки ученика учитывать: first (первую, по умолчанию), last, best "
                    "или all")
        ->transform(CLI::CheckedTransformer(choices))
        ->type_name("КАКИЕ");
    command.add_option("--from", a->from, "только попытки, законченные в этот день или позже")
        ->type_name("ГГГГ-ММ-ДД");
    command.add_option("--to", a->to, "только попытки, законченные в этот день или раньше")
        ->type_name("ГГГГ-ММ-ДД");
    const std::map<std::string, CsvDialect> dialects{{"comma", CsvDialect::Comma},
                                                     {"semicolon", CsvDialect::Semicolon}};
    command
        .add_option("--csv", a->csv,
                    "таблицы: comma (запятые и точка, по умолчанию) или semicolon (точка с "
                    "запятой и десятичная запятая, для русской настройки таблиц)")
        ->transform(CLI::CheckedTransformer(dialects))
        ->type_name("ВИД");
    return [a] {
        ReportRequest r;
        r.journal = path_from_utf8(a->journal);
        if (!a->out.empty()) r.output = path_from_utf8(a->out);
        if (!a->test.empty()) r.test = path_from_utf8(a->test);
        r.choice = a->choice;
        r.from = a->from;
        r.to = a->to;
        r.csv = a->csv;
        return report_command(r, std::cout, std::cerr);
    };
}

}  // namespace ct::tool
