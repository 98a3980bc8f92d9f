#include "report_command.h"

#include <cstring>

#include "class_report.h"
#include "file_name.h"
#include "replace_file.h"
#include "report_output.h"

namespace ct::report {

int run_report(const std::filesystem::path& journal,
               const std::optional<std::filesystem::path>& output, std::ostream& out,
               std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(journal, ec)) {
        err << "ctprep-tool report: " << utf8_from_path(journal) << ": нет такой папки\n";
        return 2;
    }
    const ClassReport report = build_report(journal);
    out << summary_text(report);
    int status = report.refused.empty() ? 0 : 1;
    if (!output) return status;
    std::filesystem::create_directories(*output, ec);
    for (const auto& [name, bytes] : {std::pair{kStudentsCsv, students_csv(report)},
                                      std::pair{kQuestionsCsv, questions_csv(report)},
                                      std::pair{kReportHtml, report_html(report)}}) {
        const std::filesystem::path file = *output / name;
        const auto failure = replace_file(file, bytes);
        if (failure && failure->step != ReplaceStep::SyncFolder) {
            err << "ctprep-tool report: " << utf8_from_path(file)
                << ": не записан: " << std::strerror(failure->error) << "\n";
            status = 1;
            continue;
        }
        out << "записан: " << utf8_from_path(file) << "\n";
    }
    return status;
}

}  // namespace ct::report
