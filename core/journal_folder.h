#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/journal_record.h"

namespace ct {

// Where the finished attempts go: the journal folder a teacher named, and the local folder that
// keeps them while the journal cannot be written.
struct JournalPlaces {
    std::filesystem::path journal;
    std::filesystem::path pending;
};

// The pending folder under the user's own data folder `local` for the journal `journal`: one for
// each journal folder, so that a computer shared by two classes hands every attempt on to the
// folder it was meant for.
std::filesystem::path pending_folder(const std::filesystem::path& local,
                                     const std::filesystem::path& journal);

// The name an attempt's file takes in a folder, before the number that makes it unique:
// "20261225-042345-Иванова_Анна" from the local finish time and the student's name.
std::string journal_stem(const JournalEntry& entry);

enum class KeptIn { Journal, Pending, Nowhere };

struct Keeping {
    KeptIn where = KeptIn::Nowhere;
    std::filesystem::path file;  // the file the attempt went into
    int journal_error = 0;       // why the journal folder refused it (errno), 0 when it did not
};

// Writes `bytes` as a new file "<stem>-<n>.json" of `folder`, n the first number whose name is
// free: no file is ever overwritten, and two writers that pick one name at once end with two
// files. The content appears whole or not at all (core's replace). Empty on success, else the
// file it went into; `error` receives the error number of the failure.
std::filesystem::path write_new_file(const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view bytes, int& error);

// Keeps one finished attempt: in the journal folder when it can be written, else in the pending
// folder (made when missing). Nowhere only when both refuse.
Keeping keep_attempt(const JournalPlaces& places, const JournalEntry& entry);

struct Handing {
    int moved = 0;
    int left = 0;  // still pending: the journal refused them
};

// Moves every pending attempt into the journal folder, each removed from the pending folder only
// once its copy is whole in the journal. A journal that cannot be written leaves them all.
Handing hand_on_pending(const JournalPlaces& places);

}  // namespace ct
