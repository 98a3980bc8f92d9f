#include "ui/journal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include "core/error_text.h"
#include "core/journal_settings.h"
#include "ui/qstr.h"

namespace ct::ui {

namespace {

QString reason(int error) { return qstr(ct::system_error_text(error)); }

QString folder_text(const std::filesystem::path& folder) {
    return QDir::toNativeSeparators(qstr(ct::utf8_from_path(folder)));
}

// The one message of a hand-on that set files aside, shown from the event loop of the window
// that is up by then.
void tell_set_aside(const Platform& platform, const ct::Handing& handing) {
    if (handing.set_aside == 0) return;
    const QString text = QStringLiteral(
                             "Среди результатов, ждавших на этом компьютере папку "
                             "журнала, есть файлы, которые не читаются как результаты "
                             "попыток. Они не попадут в журнал и отложены в папку "
                             "«%1».")
                             .arg(folder_text(handing.aside));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [platform, text] { platform.message(nullptr, text); },
        Qt::QueuedConnection);
}

}  // namespace

Journal::Journal(ct::JournalPlaces places, QString student, ct::Workplace place, Platform platform)
    : m_places(std::move(places)),
      m_student(std::move(student)),
      m_place(std::move(place)),
      m_platform(std::move(platform)) {}

ct::KeptIn Journal::keep(const ct::Attempt& attempt) {
    const auto test = ct::find_listed(m_place.tests(), attempt.testfile);
    const QString hash = test ? file_sha256(*test) : QString();
    const ct::Keeping kept = ct::keep_attempt(
        m_places, ct::journal_entry(attempt, m_student.toStdString(), hash.toStdString()));
    const QString folder = folder_text(m_places.journal);
    // The folder is back: the attempts that waited for it need not wait for the next start.
    if (kept.where == ct::KeptIn::Journal) hand_on_pending();
    if (kept.where == ct::KeptIn::Nowhere) {
        m_notice = QStringLiteral(
                       "Результат этой попытки не удалось сохранить: папка журнала "
                       "«%1» недоступна (%2), и на этом компьютере записать его тоже "
                       "нельзя. Скажите об этом учителю.")
                       .arg(folder, reason(kept.journal_error));
    } else if (kept.where == ct::KeptIn::Pending && !m_told) {
        m_told = true;
        m_notice = QStringLiteral(
                       "Папка журнала «%1» сейчас недоступна (%2). Результат сохранён "
                       "на этом компьютере и попадёт в журнал при следующем запуске "
                       "программы.")
                       .arg(folder, reason(kept.journal_error));
    }
    return kept.where;
}

void Journal::tell(QWidget* parent) {
    if (m_notice.isEmpty()) return;
    const QString notice = std::exchange(m_notice, QString());
    m_platform.message(parent, notice);
}

Journal::HandOn::~HandOn() {
    stop.request_stop();
    thread->wait();
}

void Journal::hand_on_pending() {
    if (m_handing->exchange(true)) return;  // the one under way takes these too
    wait_for_hand_on();
    auto hand_on = std::make_unique<HandOn>();
    hand_on->thread.reset(QThread::create([places = m_places, platform = m_platform,
                                           handing = m_handing, stop = hand_on->stop.get_token()] {
        tell_set_aside(platform, ct::hand_on_pending(places, stop));
        *handing = false;
    }));
    hand_on->thread->start(QThread::IdlePriority);
    m_hand_on = std::move(hand_on);
}

void Journal::wait_for_hand_on() {
    if (m_hand_on) m_hand_on->thread->wait();
}

ct::WallTime wall_clock() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.toSecsSinceEpoch(), now.offsetFromUtc() / 60};
}

QString file_sha256(const std::filesystem::path& file) {
    QFile f(qstr(ct::utf8_from_path(file)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1 << 16, Qt::Uninitialized);
    qint64 left = kHashedBytes;
    while (left > 0) {
        const qint64 n = f.read(block.data(), std::min<qint64>(block.size(), left));
        if (n < 0) return {};
        if (n == 0) break;
        hash.addData(QByteArrayView(block.constData(), n));
        left -= n;
    }
    return QString::fromLatin1(hash.result().toHex());
}

std::filesystem::path local_journal_data() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ct::path_from_utf8((base + QStringLiteral("/ctprep")).toStdString());
}

JournalStart start_journal(const std::vector<std::string>& arguments, const ct::Workplace& place,
                           const std::filesystem::path& local, const Platform& platform,
                           const std::function<std::optional<QString>()>& ask_name) {
    const ct::JournalChoice choice = ct::choose_journal(arguments, place);
    if (!choice.problem.empty()) platform.message(nullptr, qstr(choice.problem));
    if (!choice.folder) return {};
    ct::JournalPlaces places{*choice.folder, ct::pending_folder(local, *choice.folder)};
    const std::optional<QString> name = ask_name();
    if (!name) return {std::nullopt, true};
    return {Journal(std::move(places), *name, place, platform), false};
}

}  // namespace ct::ui
