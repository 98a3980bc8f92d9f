#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "tools/report/class_report.h"
#include "tools/report/report_output.h"

namespace ct::tool {

// The file names the report writes into its output folder.
inline constexpr const char* kStudentsCsv = "students.csv";
inline constexpr const char* kQuestionsCsv = "questions.csv";
inline constexpr const char* kTestsCsv = "tests.csv";
inline constexpr const char* kReportHtml = "report.html";

struct ReportRequest {
    std::filesystem::path journal;
    std::optional<std::filesystem::path> output;
    // The test as it is now; without it, one of the attempts' name is looked for in the journal
    // folder's parent and its tests/ folder.
    std::optional<std::filesystem::path> test;
    AttemptChoice choice = AttemptChoice::First;
    std::string from, to;  // YYYY-MM-DD
    CsvDialect csv = CsvDialect::Comma;
};

// Reads the journal folder, prints the summary to `out` (refused files included) and, given an
// output folder, writes the tables and the page there through the tool's one writer of files,
// one at a time. kClean when every file was taken, kErrors when some were refused, a table could
// not be written or there was no attempt at all (nothing is written then), kUsage when the
// journal folder is no folder, a date is no date or the test cannot be read (exit_status.h).
int report_command(const ReportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace ct::tool
