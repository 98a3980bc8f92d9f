#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/journal_record.h"

namespace ct::tool {

struct StudentRow {
    std::string student;
    int points = 0;
    int questions = 0;
    std::int64_t seconds_used = 0;  // from the load to the finish
    WallTime finished;
    Ending ending = Ending::FinishClicked;
    std::string file;
};

struct QuestionRow {
    int slot = 0;
    std::string label;  // "А1"
    std::string key;
    std::size_t attempts = 0;  // that had the question
    std::size_t answered = 0;
    std::optional<double> facility, point_biserial, upper_lower, median_seconds;
    // Wrong choices, most frequent first: part A the options outside the key ("3"), part B the
    // typed answers; each with how many attempts chose it.
    std::vector<std::pair<std::string, std::size_t>> wrong_choices;
    std::vector<std::string> flags;  // why a teacher should look at it; empty when nothing
};

// The attempts at one test with one hash: an edited test is another report.
struct TestReport {
    std::string test;
    std::string sha256;
    std::vector<StudentRow> students;    // by points, best first
    std::vector<QuestionRow> questions;  // by slot
    int most_points = 0;                 // the number of questions, the highest possible points
};

struct ClassReport {
    std::vector<TestReport> tests;     // by test name, then hash
    std::vector<std::string> refused;  // one located message for each file that was refused
    std::size_t files = 0;
    std::size_t duplicates = 0;  // the same attempt in two files (handed on twice), counted once
};

// Gathers attempts one at a time and keeps only what the tables need of each.
class ReportBuilder {
  public:
    void add(const JournalEntry& entry, const std::string& file);
    void refuse(std::string message) { m_report.refused.push_back(std::move(message)); }
    ClassReport finish();

  private:
    struct Question {
        std::string key;
        bool part_b = false;
        std::size_t attempts = 0, answered = 0;
        std::array<std::size_t, kOptionCount> options{};  // how often each option was chosen
        std::map<std::string, std::size_t> typed;         // wrong typed answers
        std::size_t other_typed = 0;                      // beyond the kept number of distinct ones
        std::vector<float> seconds;                       // of the attempts that answered it
    };
    struct Attempt {
        std::bitset<kSlotCount> had, right;
    };
    struct Group {
        std::vector<StudentRow> students;
        std::vector<Attempt> attempts;
        std::array<std::optional<Question>, kSlotCount> questions;  // by slot
    };
    std::map<std::pair<std::string, std::string>, Group> m_groups;
    std::set<std::string> m_seen;
    ClassReport m_report;
};

// The attempt files (*.json) under `journal`, subfolders included, hidden ones left out, in name
// order; `ec` receives why the folder could not be listed (to its end).
std::vector<std::filesystem::path> attempt_files(const std::filesystem::path& journal,
                                                 std::error_code& ec);
// One file's bytes into `text`; false with the reason in `refusal` for a file too large to be an
// attempt or one that cannot be read.
bool read_attempt_file(const std::filesystem::path& file, std::string& text, std::string& refusal);

// Reads every attempt file (*.json) under `journal`, subfolders included, in name order; a file
// that is no attempt is refused with its name and the place of its fault.
ClassReport build_report(const std::filesystem::path& journal);

}  // namespace ct::tool
