#pragma once

#include <QString>

#include <optional>

#include "workplace.h"

// Tfon.ini in testback: one line, the background picture's file name in Windows-1251, then CR LF.

// The first line without its end and untrimmed; nothing when the file cannot be read.
std::optional<QString> read_background_name(const ct::Workplace& place);

enum class SaveResult { Saved, CannotEncode, CannotWrite };

// Replaces Tfon.ini atomically: the earlier file stays whole unless the new one was written.
SaveResult write_background_name(const ct::Workplace& place, const QString& name);
