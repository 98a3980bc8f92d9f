#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnostic.h"
#include "question.h"

namespace ct::tool {

// A test question as a bank question: what both writers share.
struct OutAnswer {
    std::string text;
    double fraction = 0;
};

struct Outgoing {
    enum class Type { Choice, TrueFalse, ShortAnswer } type = Type::Choice;
    bool is_true = false;  // TrueFalse
    bool single = true;    // Choice
    std::vector<OutAnswer> answers;
};

// Right options share the mark; in a question with several, each wrong one takes it all away,
// which is as near as a bank comes to a test's right-or-wrong as a whole. Nothing, with a
// warning at the question's line of `test`, when the bank could not take it.
std::optional<Outgoing> outgoing(const Question& q, const std::string& test, Report& report);

// "%g"-like text of a fraction with the five decimals Moodle's list of grades uses.
std::string fraction_text(double f);

}  // namespace ct::tool
