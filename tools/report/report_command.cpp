#include "tools/report/report_command.h"

#include "core/file_name.h"
#include "tools/findings/diagnostic.h"
#include "tools/findings/exit_status.h"
#include "tools/findings/output_file.h"
#include "tools/report/class_report.h"
#include "tools/report/report_output.h"

namespace ct::tool {

int report_command(const std::filesystem::path& journal,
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

}  // namespace ct::tool
