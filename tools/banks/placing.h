#pragma once

#include <string>
#include <vector>

#include "tools/banks/bank.h"
#include "tools/findings/diagnostic.h"
#include "tools/source/source.h"

namespace ct::tool {

// A bank made a test: the questions that fit, in their slots, and the pictures they name.
struct Placed {
    Source source;
    std::vector<BankPicture> pictures;  // named as in the picture fields
    int part_a = 0, part_b = 0, skipped = 0;
};

// Gives each question that a test can carry a slot: a question named for a slot ("А3", "В2")
// takes it, the others the first free one of their part in the order of the bank. Everything
// that is changed, dropped or skipped is a warning at the question's place in `file`. No picture
// takes a name of `reserved` (the source written beside the pictures), whatever its letter case.
Placed place_bank(const Bank& bank, const std::string& file, Report& report,
                  const std::vector<std::string>& reserved = {});

// The instructions an imported test starts with, for the teacher to edit: its title, the
// questions of each part, the time, how to answer. The title is the questions' one category, or
// `fallback` when they have none or several.
std::vector<std::string> import_instructions(const Placed& placed, const Bank& bank,
                                             const std::string& fallback, int minutes);

// UTF-8 text with its Latin and Cyrillic capitals made small.
std::string lower_case(std::string_view utf8);

}  // namespace ct::tool
