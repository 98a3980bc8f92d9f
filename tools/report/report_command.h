#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace ct::tool {

// The file names the report writes into its output folder.
inline constexpr const char* kStudentsCsv = "students.csv";
inline constexpr const char* kQuestionsCsv = "questions.csv";
inline constexpr const char* kReportHtml = "report.html";

// Reads the journal folder, prints the summary to `out` (refused files included) and, given an
// output folder, writes the two tables and the page there through the tool's one writer of files.
// kClean when every file was taken, kErrors when some were refused or a table could not be
// written, kUsage when the journal folder is no folder (exit_status.h).
int report_command(const std::filesystem::path& journal,
                   const std::optional<std::filesystem::path>& output, std::ostream& out,
                   std::ostream& err);

}  // namespace ct::tool
