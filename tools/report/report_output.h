#pragma once

#include <string>
#include <vector>

#include "tools/report/class_report.h"

namespace ct::tool {

// What a teacher reads of a class report. Undefined figures are «—» everywhere.

// The terminal summary: per test, the attempts, the test's figures and the questions to look at;
// numbers with a period.
std::string summary_text(const ClassReport& report);

// How the spreadsheet tables are written: RFC 4180 with commas and a period, as most programs
// read them, or semicolons and a decimal comma, as a spreadsheet set to Russian opens in columns.
// Both UTF-8 with a byte-order mark, so that spreadsheet programs take the Cyrillic as such.
enum class CsvDialect { Comma, Semicolon };

// An output set down in pieces that follow one another: the long tables are made a piece at a
// time on several threads and written without being copied into one.
using Pieces = std::vector<std::string>;

// One row per attempt, one per question, one per test (its figures).
std::string students_csv(const ClassReport& report, CsvDialect dialect = CsvDialect::Comma);
Pieces students_csv_pieces(const ClassReport& report, CsvDialect dialect);
std::string questions_csv(const ClassReport& report, CsvDialect dialect = CsvDialect::Comma);
std::string tests_csv(const ClassReport& report, CsvDialect dialect = CsvDialect::Comma);

// One HTML page that opens offline and prints: per test its figures, the histogram of points,
// facility against discrimination, the tables of questions, choices and students, the grid of
// students by question and the review of each attempt, each figure explained. Nothing is fetched
// from anywhere.
std::string report_html(const ClassReport& report);
Pieces report_html_pieces(const ClassReport& report);

}  // namespace ct::tool
