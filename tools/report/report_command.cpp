#include "tools/report/report_command.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/file_name.h"
#include "core/wall_time.h"
#include "tools/findings/diagnostic.h"
#include "tools/findings/exit_status.h"
#include "tools/findings/output_file.h"
#include "tools/report/parallel.h"

namespace ct::tool {
namespace {

bool is_date(const std::string& day) {
    return day.empty() || parse_iso(day + "T00:00:00+00:00").has_value();
}

}  // namespace

int report_command(const ReportRequest& request, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(request.journal, ec)) {
        err << "ctprep-tool: нет такой папки: " << utf8_from_path(request.journal) << "\n";
        return tool::kUsage;
    }
    for (const std::string* day : {&request.from, &request.to}) {
        if (!is_date(*day)) {
            err << "ctprep-tool: «" << *day << "» — не дата вида 2026-12-25\n";
            return tool::kUsage;
        }
    }
    ReportOptions options;
    options.choice = request.choice;
    options.from = request.from;
    options.to = request.to;
    if (request.test) {
        std::string refusal;
        options.current = read_current_test(*request.test, refusal);
        if (!options.current) {
            err << "ctprep-tool: " << utf8_from_path(*request.test) << ": " << refusal << "\n";
            return tool::kUsage;
        }
    } else {
        const auto beside = std::filesystem::absolute(request.journal, ec).parent_path();
        options.test_folders = {beside, beside / "tests"};
    }
    const ClassReport report = build_report(request.journal, options);
    out << summary_text(report);
    // A test given by name that no attempt names judges nothing; the teacher should know.
    if (options.current && std::none_of(report.tests.begin(), report.tests.end(),
                                        [&](auto& t) { return t.test == options.current->name; }))
        out << "перепроверять нечего: ни одна попытка не называет тест «" << options.current->name
            << "»\n";
    if (report.tests.empty()) {
        err << "ctprep-tool: попыток нет"
            << (report.files ? " (ни один файл не подошёл)" : ": в папке нет файлов *.json")
            << "; отчёт не записан\n";
        return tool::kErrors;
    }
    int status = report.refused.empty() ? tool::kClean : tool::kErrors;
    if (!request.output) return status;
    std::filesystem::create_directories(*request.output, ec);
    // Each made, written and synced on a thread of its own, the syncs at once; said in order.
    const std::pair<const char*, std::function<Pieces()>> files[] = {
        {kStudentsCsv, [&] { return students_csv_pieces(report, request.csv); }},
        {kQuestionsCsv, [&] { return Pieces{questions_csv(report, request.csv)}; }},
        {kTestsCsv, [&] { return Pieces{tests_csv(report, request.csv)}; }},
        {kReportHtml, [&] { return report_html_pieces(report); }},
    };
    constexpr std::size_t kFiles = std::size(files);
    std::array<tool::Report, kFiles> findings;
    std::array<bool, kFiles> done{};
    parallel_for(kFiles, [&](std::size_t i) {
        const std::filesystem::path file = *request.output / files[i].first;
        const Pieces pieces = files[i].second();
        const std::vector<std::string_view> views(pieces.begin(), pieces.end());
        done[i] = tool::write_output(file, utf8_from_path(file), views, findings[i]);
    });
    tool::Report written;
    for (std::size_t i = 0; i < kFiles; ++i) {
        if (done[i]) {
            out << "записан: " << utf8_from_path(*request.output / files[i].first) << "\n";
        } else {
            status = tool::kErrors;
        }
        written.append(findings[i]);
    }
    err << tool::format_text(written);
    return status;
}

}  // namespace ct::tool
