#pragma once

// Files in folders that other users write into too: a class's journal on a shared drive, and the
// local folder that keeps attempts until it is back. No step here follows a link or replaces a
// file that exists, whoever planted it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ct {

// Writes `bytes` as the new file `name` of `folder`. The folder is opened once, refusing a link
// in its own name, and every later step is taken inside the folder so opened; the bytes go to an
// unpredictable temporary made by exclusive create, which takes the name by a rename that never
// replaces. The file is readable by its owner alone, and by the folder's group as well where the
// folder hands its group on to new files (a setgid folder of the teacher's group). 0, or the
// error number: EEXIST when the name is taken, ELOOP when the folder's name is a link. The content
// appears whole or not at all; the steps are those of core's replace, and its test seam fails
// them alike.
int write_new_whole_file(const std::filesystem::path& folder, const std::string& name,
                         std::string_view bytes);

// The whole of `name` in `folder` when it is a regular file, reached without following a link,
// of at most `max_bytes`; nothing for a link, a pipe, a device, a folder or a larger file.
std::optional<std::string> read_regular_file(const std::filesystem::path& folder,
                                             const std::string& name, std::uintmax_t max_bytes);

// Renames `from` to `to` only while `to` does not exist; a link is moved as itself. 0, or the
// error number (EEXIST when `to` exists).
int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// A part of a file name that nobody can guess: 16 hexadecimal digits from the system's source of
// randomness.
std::string unguessable_part();

}  // namespace ct
