#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/workplace.h"

namespace ct {

// The journal is off unless a teacher names its folder, in one of two ways:
//   the command line:  ctprep --journal=FOLDER  (or --journal FOLDER), for one shortcut;
//   a settings file:   journal.ini in the working folder, beside tests/ and testback/, at most
//                      1 MiB, one line "folder = FOLDER"; "#" and ";" begin comment lines. The
//                      folder is UTF-8, or Windows-1251 as the tests are when it is no UTF-8.
// A relative folder is taken from the working folder. The command line wins: it is the more
// particular of the two, so a shortcut can send one computer's attempts elsewhere, or switch the
// journal off with an empty --journal=, whatever the shared working folder says.
inline constexpr std::string_view kJournalOption = "--journal";
inline constexpr std::string_view kJournalSettingsName = "journal.ini";

struct JournalChoice {
    std::optional<std::filesystem::path> folder;  // nothing: the journal is off
    std::string problem;  // a setting that names no folder, to tell the teacher at start-up
};

JournalChoice choose_journal(const std::vector<std::string>& arguments, const Workplace& place);

}  // namespace ct
