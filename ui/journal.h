#pragma once

#include <QString>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/journal_folder.h"
#include "core/run_state.h"
#include "core/workplace.h"
#include "ui/platform.h"

class QThread;
class QWidget;

namespace ct::ui {

// The journal of a trainer that a teacher switched on: the student's name, where the attempts
// go, and the one message that tells the student the journal folder cannot be written.
class Journal {
  public:
    Journal(ct::JournalPlaces places, QString student, ct::Workplace place, Platform platform);

    const QString& student() const { return m_student; }
    const ct::JournalPlaces& places() const { return m_places; }

    // Keeps a finished attempt at once, in the journal or else pending on this computer, and
    // shows nothing: the attempt is on disk before any window waits. Once the journal takes one
    // again, the attempts that waited go there too.
    ct::KeptIn keep(const ct::Attempt& attempt);

    // Tells the student, over `parent`, what the last keep has to tell: the first time the
    // journal folder refused an attempt, and every attempt kept nowhere.
    void tell(QWidget* parent);

    // Hands the pending attempts on, on a thread of its own at the lowest priority, so that no
    // window waits for it and no first frame is drawn later for it, unless a hand-on is under
    // way. What it set aside is told in one message, from the event loop.
    void hand_on_pending();
    // Waits until the hand-on under way has ended; its message is then queued.
    void wait_for_hand_on();

  private:
    ct::JournalPlaces m_places;
    QString m_student;
    ct::Workplace m_place;
    Platform m_platform;
    bool m_told = false;
    QString m_notice;  // what tell() says next; empty when nothing
    std::shared_ptr<std::atomic<bool>> m_handing = std::make_shared<std::atomic<bool>>(false);
    // Stopped between two files and waited for when the journal goes.
    struct HandOn {
        std::stop_source stop;
        std::unique_ptr<QThread> thread;
        ~HandOn();
    };
    std::unique_ptr<HandOn> m_hand_on;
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
// folder; a setting that names none, or that cannot be read, is told to the teacher. On,
// `ask_name` asks the student's name; `quit` when it is not given. The attempts that earlier
// starts left pending move once the main window is on screen (frmmaint::record_attempts).
struct JournalStart {
    std::optional<Journal> journal;
    bool quit = false;
};
JournalStart start_journal(const std::vector<std::string>& arguments, const ct::Workplace& place,
                           const std::filesystem::path& local, const Platform& platform,
                           const std::function<std::optional<QString>()>& ask_name);

}  // namespace ct::ui
