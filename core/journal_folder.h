#pragma once

#include <filesystem>
#include <stop_token>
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

// The readable part of an attempt's file name, before the random part that makes it unique and
// unguessable: "20261225-042345-Иванова_Анна" from the local finish time and the student's name.
std::string journal_stem(const JournalEntry& entry);

enum class KeptIn { Journal, Pending, Nowhere };

struct Keeping {
    KeptIn where = KeptIn::Nowhere;
    std::filesystem::path file;  // the file the attempt went into
    int journal_error = 0;       // why the journal folder refused it (errno), 0 when it did not
};

// Writes `bytes` as a new file "<stem>-<16 random hexadecimal digits>.json" of `folder`, so that
// a classmate can neither guess its name nor plant anything under it: no file or link is ever
// followed or replaced (shared_folder.h), and two writers of one stem at once end with two files.
// The file that it went into, or empty; `error` receives the error number of the failure.
std::filesystem::path write_new_file(const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view bytes, int& error);

// Keeps one finished attempt: in the journal folder when it can be written, else in the pending
// folder (made when missing). Nowhere only when both refuse.
Keeping keep_attempt(const JournalPlaces& places, const JournalEntry& entry);

struct Handing {
    int moved = 0;
    int left = 0;       // still pending: the journal refused them
    int set_aside = 0;  // files that are no attempt of a known version, moved out of the way
    std::filesystem::path aside;  // where those went
};

// The folder of the pending folder where what is no attempt is set aside.
inline constexpr std::string_view kSetAsideFolder = "set-aside";

// Moves every pending attempt into the journal folder under the name it had, each removed from
// the pending folder only once its copy is whole in the journal; a journal file of that name and
// those bytes is taken for a move that was cut short. Only regular files reached without a link,
// of a known version, are moved; everything else is set aside. A journal that cannot be written
// leaves the attempts where they are, and the first refusal ends the hand-on. One step per file,
// so that thousands of waiting attempts take a moment; hand-ons of one program take turns.
// A stop requested through `stop` ends it between two files.
Handing hand_on_pending(const JournalPlaces& places, std::stop_token stop = {});

}  // namespace ct
