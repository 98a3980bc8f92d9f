#pragma once

#include <QString>

#include <optional>

#include "workplace.h"

// Tfon.ini in testback: one line, the background picture's file name in Windows-1251, then CR LF.

// The first line without its end and untrimmed; nothing when the file cannot be read.
std::optional<QString> read_background_name(const ct::Workplace& place);

enum class SaveResult { Saved, CannotEncode, CannotWrite };

// Replaces Tfon.ini atomically: the earlier file stays byte for byte unless the new one was
// written, flushed, synced and renamed over it.
SaveResult write_background_name(const ct::Workplace& place, const QString& name);

// Removes the temporary that a save interrupted by a crash or a kill left beside Tfon.ini, and
// nothing else; a save under way in another instance keeps its own.
void remove_interrupted_save(const ct::Workplace& place);
