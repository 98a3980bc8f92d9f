#include "report_command.h"

#include "class_report.h"
#include "diagnostic.h"
#include "exit_status.h"
#include "file_name.h"
#include "output_file.h"
#include "report_output.h"

namespace ct::report {

int run_report(const std::filesystem::path& journal,
               const std::optional<std::filesystem::path>& output, std::ostream& out,
               std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(journal, ec)) {
        err << "ctprep-tool: нет такой папки: " << utf8_from_path(journal) << "\n";
        return tool::kUsage;
    }
    const ClassReport report = build_report(journal);
    out << summary_text(report);
    int status = report.refused.empty() ? tool::kClean : tool::kErrors;
    if (!output) return status;
    std::filesystem::create_directories(*output, ec);
    tool::Report written;
    for (const auto& [name, bytes] : {std::pair{kStudentsCsv, students_csv(report)},
                                      std::pair{kQuestionsCsv, questions_csv(report)},
                                      std::pair{kReportHtml, report_html(report)}}) {
        const std::filesystem::path file = *output / name;
        if (tool::write_output(file, utf8_from_path(file), bytes, written)) {
            out << "записан: " << utf8_from_path(file) << "\n";
        } else {
            status = tool::kErrors;
        }
    }
    err << tool::format_text(written);
    return status;
}

}  // namespace ct::report
