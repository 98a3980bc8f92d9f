#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/run_state.h"
#include "core/wall_time.h"

namespace ct {

// One file of the journal: one finished attempt, as JSON (UTF-8):
//   {"format": "ctprep-attempt", "version": 1, "student": "...", "test": "fizika.txt",
//    "test_sha256": "<64 hex digits>", "started": "<ISO 8601>", "finished": "<ISO 8601>",
//    "ending": "finish-clicked" | "time-out" | "all-answered",
//    "time_limit_minutes": 120 (null when the time line holds no number), "points": 12,
//    "questions": [{"slot": 0, "label": "А1", "answered": true, "right": false,
//                   "response": "13", "key": "24", "seconds": 42}, ...]}
// `questions` lists the loaded slots in slot order. A reader takes every version up to its own
// and refuses a later one; a later version only adds fields.
inline constexpr int kJournalVersion = 1;
// An attempt's file is a few kilobytes; a file beyond this is no attempt of ours and is never read
// whole, by the pending folder or by the class report.
inline constexpr std::uintmax_t kMaxAttemptBytes = 1 << 20;
inline constexpr std::string_view kJournalFormat = "ctprep-attempt";

struct JournalQuestion {
    int slot = 0;
    bool answered = false;
    bool right = false;
    std::string response;
    std::string key;
    int seconds = 0;
};

struct JournalEntry {
    int version = kJournalVersion;
    std::string student;
    std::string test;
    std::string test_sha256;
    WallTime started;
    WallTime finished;
    Ending ending = Ending::FinishClicked;
    std::optional<double> time_limit_minutes;
    int points = 0;
    std::vector<JournalQuestion> questions;
};

// The entry of a finished attempt by `student`, the test's bytes hashing to `test_sha256`.
JournalEntry journal_entry(const Attempt& attempt, const std::string& student,
                           const std::string& test_sha256);

std::string journal_text(const JournalEntry& entry);

// A reading that failed, located: the line and column of a syntax error, or the JSON pointer of
// the field that is missing or wrong ("/questions/3/seconds").
struct JournalError {
    int line = 0;  // 0 when the fault has no place in the text
    int column = 0;
    std::string where;
    std::string what;
};

struct JournalReading {
    std::optional<JournalEntry> entry;
    JournalError error;  // when there is no entry
};

// Reads one journal file's text; never throws, whatever the bytes.
JournalReading read_journal_text(std::string_view text);

}  // namespace ct
