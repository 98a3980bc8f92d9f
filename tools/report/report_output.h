#pragma once

#include <string>

#include "tools/report/class_report.h"

namespace ct::tool {

// What a teacher reads of a class report. Numbers are written with a period whatever the locale.

// The terminal summary: per test, the attempts and their points, then the questions to look at.
std::string summary_text(const ClassReport& report);

// Spreadsheet tables (RFC 4180, UTF-8 with a byte-order mark so that spreadsheet programs take
// the Cyrillic as such): one row per attempt, and one row per question.
std::string students_csv(const ClassReport& report);
std::string questions_csv(const ClassReport& report);

// One HTML page that opens offline: the tables and two inline SVG plots per test, the histogram
// of points and facility against discrimination. Nothing is fetched from anywhere.
std::string report_html(const ClassReport& report);

}  // namespace ct::tool
