#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/workplace.h"

// The main window's background picture and Tfon.ini in testback, which keeps its choice between
// runs: one line, the picture's file name in Windows-1251, then CR LF.
namespace ct {

// The first line of Tfon.ini without its end and untrimmed, as UTF-8; nothing when the file
// cannot be read.
std::optional<std::string> read_background_name(const Workplace& place);

enum class SaveResult { Saved, CannotEncode, CannotWrite };

// Replaces Tfon.ini atomically with `utf8_name`: the earlier file stays byte for byte unless the
// new one was written, flushed, synced and renamed over it.
SaveResult write_background_name(const Workplace& place, std::string_view utf8_name);

// Removes the temporary that a save interrupted by a crash or a kill left beside Tfon.ini, and
// nothing else; a save under way in another instance keeps its own.
void remove_interrupted_save(const Workplace& place);

// The picture that start-up shows: the file in testback that Tfon.ini names. Nothing without
// Tfon.ini or such a file; the window then simply has no background picture.
std::optional<std::filesystem::path> saved_background(const Workplace& place);

// The settings dialog's choice of the picture the list shows as `name`: `show` is asked to show
// the file, and only a picture that is shown is saved in Tfon.ini. Returns the warning for the
// user, empty when the picture is shown and saved.
std::string choose_background(const Workplace& place, std::string_view name,
                              const std::function<bool(const std::filesystem::path&)>& show);

}  // namespace ct
