#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/findings/diagnostic.h"

namespace ct::tool {

// Windows-1251 text as the messages quote it: decoded and in «».
std::string shown(std::string_view bytes);

// A line 1..70 that carries the caption of `slot` (at most 899 bytes): its columns, fields, key or
// accepted answers and picture (looked up in `pictures`).
// Why a file may not be named `name` (windows_reserved), with a name to take instead; `what` says
// whose name it is ("рисунка", "теста").
std::string reserved_name_text(const std::string& what, const std::string& name);

void check_question_line(const std::string& name, int number, std::string_view line, int slot,
                         const std::filesystem::path& pictures, Report& report);

// A non-empty line 1..70 whose label field names no slot: says what the caption looks like.
void explain_missing_caption(const std::string& name, int number, std::string_view line,
                             Report& report);

}  // namespace ct::tool
