#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/journal_record.h"
#include "tools/report/item_statistics.h"
#include "tools/report/seen_attempts.h"

namespace ct::tool {

// Which of a student's attempts at one test count. The first is the default: a retake has seen
// the questions, and item statistics assume one attempt a student.
enum class AttemptChoice { First, Last, Best, All };

// The test file as it stands now, to judge earlier attempts by its keys.
struct CurrentTest {
    std::string name;  // the file's name, as attempts name their test
    std::string file;  // where it was found, for the page
    std::string sha256;
    // What each loaded slot accepts (judging.h's accepted_answers); nothing for slots not loaded.
    std::array<std::optional<std::array<std::string, kAnswerCount>>, kSlotCount> answers;
};

struct ReportOptions {
    AttemptChoice choice = AttemptChoice::First;
    // Attempts finished on these dates (YYYY-MM-DD, as the file writes them) or between them.
    std::string from, to;
    // The test as it is now, given by the teacher; without it, a test named as the attempts
    // name theirs is looked for in these folders (a file there, never a link).
    std::optional<CurrentTest> current;
    std::vector<std::filesystem::path> test_folders;
};

struct StudentRow {
    std::string student;
    int points = 0;
    int questions = 0;
    std::int64_t seconds_used = 0;  // from the load to the finish
    WallTime started, finished;
    Ending ending = Ending::FinishClicked;
    std::string file;
    int review = -1;  // its place in TestReport::reviews; -1 when the page has no review of it
};

// One option of a part A question or one answer typed in part B, and who gave it: all the
// attempts, and the shares of the upper and the lower 27 % group.
struct Choice {
    std::string answer;
    bool right = false;
    std::size_t chosen = 0;
    std::optional<double> upper, lower;
};

struct QuestionRow {
    int slot = 0;
    std::string label;  // "А1"
    std::string key;
    std::size_t attempts = 0;  // that had the question
    std::size_t answered = 0;
    std::optional<double> facility, point_biserial, item_rest, upper_lower, median_seconds;
    // Part A: every option chosen or in the key, in option order; part B: the most frequent
    // answers, right and wrong, most frequent first.
    std::vector<Choice> choices;
    std::vector<std::string> flags;  // why a teacher should look at it; empty when nothing
};

// One question of one attempt, as the student's review shows it.
struct ReviewLine {
    int slot = 0;
    bool answered = false, right = false;
    std::string response, key;
    int seconds = 0;
};

// A question whose key differs in the test as it is now, or whose verdicts changed with it.
struct KeyChange {
    std::string label;
    std::string old_key, new_key;
    std::size_t now_right = 0, now_wrong = 0;  // verdicts that turned
};

// The attempts at one test with one hash: an edited test is another report.
struct TestReport {
    std::string test;
    std::string sha256;
    std::vector<StudentRow> students;    // by points, best first, then by name
    std::vector<QuestionRow> questions;  // by slot
    std::vector<std::vector<ReviewLine>> reviews;
    int most_points = 0;  // the number of questions, the highest possible points
    TestFigures figures;
    std::optional<WallTime> first_started, last_finished;
    std::size_t retakes_left_out = 0;
    bool too_few = false;  // fewer than kFewestToJudge attempts: no question is flagged
    // Set on the same attempts judged again by the current test's keys.
    struct Regrading {
        std::string file, sha256;
        std::vector<KeyChange> changes;
        std::size_t not_judged = 0;  // typed answers beyond those kept, left as they were judged
    };
    std::optional<Regrading> regraded;
};

struct ClassReport {
    std::vector<TestReport> tests;     // by test name, then hash; a re-graded one after its own
    std::vector<std::string> refused;  // one located message for each file that was refused
    std::vector<std::string> notes;    // what was taken other than the file said, and merged names
    std::size_t more_notes = 0;        // beyond those kept
    std::size_t files = 0;
    std::size_t duplicates = 0;  // the same attempt in two files (handed on twice), counted once
    std::size_t outside_dates = 0;
    ReportOptions options;
};

// The attempts whose review the page holds, per test: the page of a class stays readable and
// small; the best ones are reviewed first and the page says how many were left out.
inline constexpr std::size_t kMaxReviews = 400;

// Gathers attempts one at a time and keeps only what the tables and the reviews need of each.
class ReportBuilder {
  public:
    explicit ReportBuilder(ReportOptions options = {});

  private:
    // A typed answer's place among the question's kept answers, 1 on; part A's chosen options as
    // bits; 0 for no answer.
    static constexpr std::uint16_t kNotKept = 0xFFFF;
    struct Cell {
        std::uint16_t answer = 0;
        std::uint16_t seconds = 0;
    };

  public:
    // One attempt file as a reader thread leaves it: read, parsed and judged as far as that
    // needs no other attempt, so that taking it into the tables, in name order, is quick.
    struct Prepared {
        std::string file;                 // as the report names it
        std::string refusal;              // why it is no attempt, located; empty for an attempt
        JournalEntry entry;               // without its questions, which are in `questions`
        SeenAttempts::Identity identity;  // two hashes of what makes it itself
        std::string day;                  // of its finish, YYYY-MM-DD
        std::string student_key;          // what its student's name is merged by
        // Each question of the entry, in its order, as the tables take it: small, so that the
        // thread that takes it reads a few lines of memory, not the entry's.
        struct Judged {
            Cell cell;  // part B's answer not yet placed
            std::uint8_t slot = 0;
            bool answered = false, right = false;  // as the file says
            // By the file's own keys: part A's is whole there, part B's is one accepted answer.
            bool verdict = false;
            // Where its key and part B's answer are in `texts`; no answer is empty.
            std::uint32_t key_at = 0, key_size = 0, typed_at = 0, typed_size = 0;
        };
        std::vector<Judged> questions;
        std::string texts;  // the keys and part B's answers, one after another
    };
    // Fills everything of `p` from its entry; touches nothing else, so any thread may call it.
    static void prepare(Prepared& p);
    void add(Prepared& p);  // its strings are moved from
    void refuse(std::string message) { m_report.refused.push_back(std::move(message)); }
    ClassReport finish();

  private:
    struct Attempt {
        std::string student, file;
        std::string student_key;  // moved away when the names are merged
        WallTime started, finished;
        Ending ending = Ending::FinishClicked;
        std::bitset<kSlotCount> had, answered, right;
    };
    struct Question {
        std::string key;
        std::map<std::string, std::uint16_t, std::less<>> typed;  // part B's answers, to places
        std::vector<const std::string*> typed_by_place;
    };
    // Deques: a hundred thousand attempts grow them without ever holding two copies.
    struct Group {
        std::deque<Attempt> attempts;
        // By slot, then attempt: a slot's statistics read its column alone. An attempt without
        // the slot has an empty cell there, or none when it came last.
        std::array<std::deque<Cell>, kSlotCount> columns;
        std::array<std::optional<Question>, kSlotCount> questions;  // by slot
    };
    void note(std::string message);
    // The current test of that name, or nothing.
    const CurrentTest* current_for(const std::string& test);
    // The report of the attempts `counted`; the last report of a group takes their names.
    TestReport test_report(const std::pair<std::string, std::string>& key, Group& g,
                           const std::vector<std::uint32_t>& counted,
                           const std::vector<std::bitset<kSlotCount>>& verdicts,
                           const CurrentTest* now, bool last) const;
    // What the student answered, as the review shows it.
    std::string response_text(const Group& g, int slot, Cell c) const;

    ReportOptions m_options;
    std::map<std::string, std::optional<CurrentTest>> m_current;  // by test name
    std::map<std::pair<std::string, std::string>, Group> m_groups;
    std::pair<const std::pair<std::string, std::string>, Group>* m_last = nullptr;
    SeenAttempts m_seen;
    ClassReport m_report;
};

// The attempt files (*.json) under `journal`, subfolders included, hidden ones left out, in name
// order, as the system spells them; `ec` receives why the folder could not be listed (to its
// end). Plain strings: a path object keeps its parts apart, several times the memory of its name,
// and a journal has a hundred thousand names.
std::vector<std::filesystem::path::string_type> attempt_files(const std::filesystem::path& journal,
                                                              std::error_code& ec);
// One file's bytes into `text`; false with the reason in `refusal` for a file too large to be an
// attempt or one that cannot be read.
bool read_attempt_file(const std::filesystem::path& file, std::string& text, std::string& refusal);

// Reads every attempt file (*.json) under `journal`, subfolders included, in name order; a file
// that is no attempt is refused with its name and the place of its fault.
ClassReport build_report(const std::filesystem::path& journal, const ReportOptions& options = {});

// The test file at `file` as the trainer loads it; nothing, with the reason in `refusal`, when it
// cannot be read.
std::optional<CurrentTest> read_current_test(const std::filesystem::path& file,
                                             std::string& refusal);

}  // namespace ct::tool
