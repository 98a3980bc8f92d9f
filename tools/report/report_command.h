#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace ct::report {

// The file names the report writes into its output folder.
inline constexpr const char* kStudentsCsv = "students.csv";
inline constexpr const char* kQuestionsCsv = "questions.csv";
inline constexpr const char* kReportHtml = "report.html";

// Reads the journal folder, prints the summary to `out` (refused files included) and, given an
// output folder, writes the two tables and the page there, each through core's atomic replace.
// 0 when every file was taken, 1 when some were refused or a file could not be written, 2 when
// the journal folder cannot be read at all.
int run_report(const std::filesystem::path& journal,
               const std::optional<std::filesystem::path>& output, std::ostream& out,
               std::ostream& err);

}  // namespace ct::report
