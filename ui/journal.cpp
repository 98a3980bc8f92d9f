#include "ui/journal.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstring>

#include "core/journal_settings.h"
#include "ui/qstr.h"

namespace ct::ui {

namespace {

QString reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

Journal::Journal(ct::JournalPlaces places, QString student, ct::Workplace place, Platform platform)
    : m_places(std::move(places)),
      m_student(std::move(student)),
      m_place(std::move(place)),
      m_platform(std::move(platform)) {}

ct::KeptIn Journal::keep(const ct::Attempt& attempt, QWidget* parent) {
    const auto test = ct::find_listed(m_place.tests(), attempt.testfile);
    const QString hash = test ? file_sha256(*test) : QString();
    const ct::Keeping kept = ct::keep_attempt(
        m_places, ct::journal_entry(attempt, m_student.toStdString(), hash.toStdString()));
    const QString folder = qstr(ct::utf8_from_path(m_places.journal));
    // The folder is back: the attempts that waited for it need not wait for the next start.
    if (kept.where == ct::KeptIn::Journal) ct::hand_on_pending(m_places);
    if (kept.where == ct::KeptIn::Nowhere) {
        m_platform.message(parent, QStringLiteral("Результат этой попытки не удалось сохранить: "
                                                  "папка журнала «%1» недоступна (%2), и на этом "
                                                  "компьютере записать его тоже нельзя. Скажите "
                                                  "об этом учителю.")
                                       .arg(folder, reason(kept.journal_error)));
    } else if (kept.where == ct::KeptIn::Pending && !m_told) {
        m_told = true;
        m_platform.message(parent, QStringLiteral("Папка журнала «%1» сейчас недоступна (%2). "
                                                  "Результат сохранён на этом компьютере и "
                                                  "попадёт в журнал при следующем запуске "
                                                  "программы.")
                                       .arg(folder, reason(kept.journal_error)));
    }
    return kept.where;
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
    ct::hand_on_pending(places);
    const std::optional<QString> name = ask_name();
    if (!name) return {std::nullopt, true};
    return {Journal(std::move(places), *name, place, platform), false};
}

}  // namespace ct::ui
