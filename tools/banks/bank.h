#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/blanks.h"
#include "tools/source/source.h"

namespace ct::tool {

// What a question bank says about one question, before it is given a slot: the common ground of
// Moodle XML, GIFT and Aiken. Texts are plain UTF-8 (markup already taken out).
enum class Kind { Choice, TrueFalse, ShortAnswer, Numerical, Other };

struct BankAnswer {
    std::string text;
    double fraction = 0;              // percent of the mark: 100 right, 0 wrong, between: partial
    std::optional<double> tolerance;  // numerical answers
};

struct BankPicture {
    std::string name;
    std::string bytes;
};

// What a bank may set for a question that a test has no place for: import names each once per
// file, with the number of questions that had it.
enum class Setting { Feedback, Shuffle, Grade, Penalty, Hints, Tags };
inline constexpr int kSettingCount = 6;

struct BankQuestion {
    std::string name;      // as the bank calls it; empty when it has none
    std::string category;  // the bank's category path; empty when it has none
    SourcePos at;          // where it starts in the bank file
    Kind kind = Kind::Other;
    std::string type;     // the bank's own word for the kind, named when it is skipped
    std::string why_not;  // for Kind::Other when the reason is not the type itself
    std::string text;
    bool single = true;  // choice: one right option, not several
    std::vector<BankAnswer> answers;
    std::vector<BankPicture> pictures;
    std::array<bool, kSettingCount> settings{};  // by Setting: set for this question
    // A short answer that Moodle judged without regard to case (its usecase 0, and every GIFT
    // short answer).
    bool ignores_case = true;

    void set(Setting s) { settings[static_cast<int>(s)] = true; }
};

struct Bank {
    std::vector<BankQuestion> questions;
};

// "%g"-like text of a fraction with the five decimals Moodle's list of grades uses.
std::string fraction_text(double f);

// The name a finding gives a question: its number in the bank and its title, the start of its
// text when it has no name.
std::string question_label(const BankQuestion& q, int number);

struct PlainText;
// Warnings for what making `what` (a text of question `number`) plain took away.
void note_conversion(const PlainText& p, const BankQuestion& q, int number, const std::string& what,
                     const std::string& file, Report& report);

}  // namespace ct::tool
