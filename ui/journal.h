#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/journal_folder.h"
#include "core/run_state.h"
#include "core/workplace.h"
#include "ui/platform.h"

class QWidget;

namespace ct::ui {

// The journal of a trainer that a teacher switched on: the student's name, where the attempts
// go, and the one message that tells the student the journal folder cannot be written.
class Journal {
  public:
    Journal(ct::JournalPlaces places, QString student, ct::Workplace place, Platform platform);

    const QString& student() const { return m_student; }
    const ct::JournalPlaces& places() const { return m_places; }

    // Keeps a finished attempt, in the journal or else pending on this computer, and tells the
    // student, over `parent`, the first time the journal folder refuses one. Once the journal
    // takes one again, the attempts that waited go there too.
    ct::KeptIn keep(const ct::Attempt& attempt, QWidget* parent);

  private:
    ct::JournalPlaces m_places;
    QString m_student;
    ct::Workplace m_place;
    Platform m_platform;
    bool m_told = false;
};

// The desktop clock as the core takes it.
ct::WallTime wall_clock();

// The SHA-256 of a file's bytes in hexadecimal; at most the first kHashedBytes count, so that a
// hostile test file of gigabytes cannot hold the finish up. Empty when it cannot be read.
inline constexpr qint64 kHashedBytes = qint64(64) << 20;
QString file_sha256(const std::filesystem::path& file);

// The folder of this user's own data that holds the pending attempts of every journal.
std::filesystem::path local_journal_data();

// The start-up of the journal. Off (nothing) unless the command line or the settings file names a
// folder; a setting that names none is told to the teacher. On, the pending attempts of earlier
// starts are handed on, then `ask_name` asks the student's name; `quit` when it is not given.
struct JournalStart {
    std::optional<Journal> journal;
    bool quit = false;
};
JournalStart start_journal(const std::vector<std::string>& arguments, const ct::Workplace& place,
                           const std::filesystem::path& local, const Platform& platform,
                           const std::function<std::optional<QString>()>& ask_name);

}  // namespace ct::ui
