// The journal as a class meets it: off, it writes nothing; on, each finished attempt is one file
// of the journal folder; a folder that cannot be written is told once, the results still show
// and the attempts wait on this computer until the next start hands them on.

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>

#include "core/journal_record.h"
#include "core/replace_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/windows_fixture.h"
#include "ui/frmres.h"
#include "ui/journal.h"

#ifdef __linux__
#include <sys/mount.h>
#endif

using namespace ct::test;
using namespace ct::ui;

namespace {

const QString kTitle = QStringLiteral("Подготовка к централизованному тестированию");

// Every file under `folder` with its bytes, so that a comparison shows what was written.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        files[it.filePath()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return files;
}

QStringList attempts_in(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

QString path_of(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Loads the one-question test t.txt and answers it: the run finishes on its own.
void run_attempt(WindowsFixture& f) {
    f.select_test(QStringLiteral("t.txt"));
    f.click(QStringLiteral("Label6"));
    f.click(QStringLiteral("Label5_0"));
    f.click(QStringLiteral("otv_0"));
    f.click(QStringLiteral("Command1"));
    QVERIFY(f.windows->results() && f.windows->results()->isVisible());
}

// A folder that refuses writes, even to root: a read-only file system mounted on it where this
// user may mount, else the replace seam refusing every new file as such a folder does.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(folder) {
#ifdef __linux__
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_RDONLY,
                            "size=16k") == 0;
#endif
        if (!m_mounted)
            ct::set_replace_fault([](ct::ReplaceStep) { return EROFS; },
                                  ct::path_from_utf8(folder.toStdString()));
    }
    ~ReadOnlyFolder() {
#ifdef __linux__
        if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
        ct::set_replace_fault(nullptr);
    }

  private:
    QString m_folder;
    bool m_mounted = false;
};

}  // namespace

class TestJournal : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<WindowsFixture> m_f;
    QString m_journal;
    std::filesystem::path m_local;

    Platform recording() {
        return {[](int) {},
                [this](QWidget*, const QString& t) {
                    m_f->events << "message " + t;
                    if (m_f->during_message) m_f->during_message();
                },
                [this](QWidget*, const QString& t) { m_f->events << "warn " + t; }};
    }
    JournalStart start(const std::vector<std::string>& arguments) {
        return start_journal(arguments, m_f->folder.place(), m_local, recording(),
                             [] { return std::optional<QString>(QStringLiteral("Иванова Анна")); });
    }
    int told() const { return m_f->events.filter(QStringLiteral("недоступна")).size(); }

  private Q_SLOTS:
    void init() {
        QVERIFY(m_home.isValid());
        // Whatever the program writes for this user lands here, where the test sees it.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        m_f = std::make_unique<WindowsFixture>();
        m_f->folder.write_test("t.txt", ct::test::test_lines({0}));
        m_journal = path_of(m_f->folder.root() / "journal");
        // The local folder is handed in, as main hands in the user's data folder: the Windows
        // one is found by the system, not through HOME, and would outlive the test.
        m_local = ct::path_from_utf8((m_home.path() + "/data/ctprep").toStdString());
    }
    void cleanup() { m_f.reset(); }

    void off_writes_nothing() {
        QVERIFY(QDir().mkpath(m_journal));  // a folder named journal is nothing without a setting
        const JournalStart journal = start({"-style", "fusion"});
        QVERIFY(!journal.journal && !journal.quit);
        m_f->start();
        const QString root = path_of(m_f->folder.root());
        const auto before = snapshot(root);
        const auto home_before = snapshot(m_home.path());

        run_attempt(*m_f);
        m_f->click(QStringLiteral("Label6"));
        m_f->click(QStringLiteral("Label13"));  // and a second run, finished by the label

        QCOMPARE(snapshot(root), before);
        QCOMPARE(snapshot(m_home.path()), home_before);
        QCOMPARE(m_f->main().windowTitle(), kTitle);
        QVERIFY(m_f->events.filter(QStringLiteral("message")).isEmpty());
    }

    void on_keeps_each_attempt_in_a_file_of_its_own() {
        QVERIFY(QDir().mkpath(m_journal));
        m_f->folder.write("journal.ini", "folder = journal\n");
        JournalStart journal = start({});
        QVERIFY(journal.journal);
        m_f->start();
        m_f->main().record_attempts(&*journal.journal);
        QVERIFY(m_f->main().windowTitle().startsWith(kTitle));
        QVERIFY(m_f->main().windowTitle().contains(QStringLiteral("записываются: Иванова Анна")));

        run_attempt(*m_f);
        m_f->click(QStringLiteral("Label6"));
        m_f->click(QStringLiteral("Label13"));

        const QStringList files = attempts_in(m_journal);
        QCOMPARE(files.size(), 2);
        QFile test(path_of(m_f->folder.root() / "tests" / "t.txt"));
        QVERIFY(test.open(QIODevice::ReadOnly));
        const QByteArray hash =
            QCryptographicHash::hash(test.readAll(), QCryptographicHash::Sha256).toHex();
        std::vector<ct::Ending> endings;
        for (const QString& name : files) {
            QVERIFY(name.contains(QStringLiteral("Иванова_Анна")));
            QFile file(m_journal + '/' + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const auto reading = ct::read_journal_text(file.readAll().toStdString());
            QVERIFY2(reading.entry, reading.error.what.c_str());
            QCOMPARE(QString::fromStdString(reading.entry->student),
                     QStringLiteral("Иванова Анна"));
            QCOMPARE(QByteArray::fromStdString(reading.entry->test_sha256), hash);
            QCOMPARE(reading.entry->questions.size(), std::size_t{1});
            endings.push_back(reading.entry->ending);
        }
        std::sort(endings.begin(), endings.end());
        QCOMPARE(endings, (std::vector{ct::Ending::FinishClicked, ct::Ending::AllAnswered}));
        QVERIFY(m_f->events.filter(QStringLiteral("message")).isEmpty());
    }

    void unwritable_journal_keeps_attempts_pending_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing") << "missing";
        QTest::newRow("read-only") << "read-only";
        QTest::newRow("full") << "full";
        QTest::newRow("gone during the run") << "gone";
    }
    void unwritable_journal_keeps_attempts_pending() {
        QFETCH(QString, fault);
        if (fault != "missing") QVERIFY(QDir().mkpath(m_journal));
        JournalStart journal = start({"--journal=" + m_journal.toStdString()});
        QVERIFY(journal.journal);
        m_f->start();
        m_f->main().record_attempts(&*journal.journal);
        {
            std::unique_ptr<ReadOnlyFolder> read_only;
            std::unique_ptr<ct::test::FullDisk> full;
            auto clear = qScopeGuard([] { ct::set_replace_fault(nullptr); });
            if (fault == "read-only") read_only = std::make_unique<ReadOnlyFolder>(m_journal);
            if (fault == "full")
                full = std::make_unique<ct::test::FullDisk>(
                    ct::path_from_utf8(m_journal.toStdString()), "other.json", "{}");
            if (fault == "gone") QVERIFY(QDir(m_journal).removeRecursively());
            // The attempt is on this computer before the message waits for the student.
            qsizetype kept_at_message = -1;
            m_f->during_message = [&] {
                kept_at_message = attempts_in(path_of(journal.journal->places().pending)).size();
            };

            run_attempt(*m_f);
            QCOMPARE(told(), 1);
            QCOMPARE(kept_at_message, 1);
            m_f->during_message = nullptr;
            // The reason in the program's own language, whatever the system's is.
            const QString reason = fault == "missing" || fault == "gone"
                                       ? QStringLiteral("(нет такой папки или файла)")
                                   : fault == "full" ? QStringLiteral("(на диске нет места)")
                                                     : QStringLiteral("(диск только для чтения)");
            QCOMPARE(m_f->events.filter(reason).size(), 1);
            m_f->click(QStringLiteral("Label6"));
            m_f->click(QStringLiteral("Label13"));
            QCOMPARE(told(), 1);  // once, not at every attempt
            QVERIFY(m_f->windows->results()->isVisible());
            QCOMPARE(attempts_in(path_of(journal.journal->places().pending)).size(), 2);
        }
        QVERIFY(QDir().mkpath(m_journal));

        const auto pending = snapshot(path_of(journal.journal->places().pending));
        JournalStart next = start({"--journal=" + m_journal.toStdString()});
        QVERIFY(next.journal);
        next.journal->hand_on_pending();
        next.journal->wait_for_hand_on();
        QVERIFY(attempts_in(path_of(next.journal->places().pending)).isEmpty());
        const QStringList handed = attempts_in(m_journal);
        QCOMPARE(handed.size(), 2);
        QList<QByteArray> moved;
        for (const QString& name : handed) {
            QFile f(m_journal + '/' + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            moved << f.readAll();
        }
        QList<QByteArray> kept = pending.values();
        std::sort(moved.begin(), moved.end());
        std::sort(kept.begin(), kept.end());
        QCOMPARE(moved, kept);
    }

    void journal_back_during_the_run_takes_the_waiting_attempts() {
        JournalStart journal = start({"--journal=" + m_journal.toStdString()});
        m_f->start();
        m_f->main().record_attempts(&*journal.journal);
        run_attempt(*m_f);  // the folder is missing
        QCOMPARE(attempts_in(path_of(journal.journal->places().pending)).size(), 1);
        QVERIFY(QDir().mkpath(m_journal));
        m_f->click(QStringLiteral("Label6"));
        m_f->click(QStringLiteral("Label13"));
        journal.journal->wait_for_hand_on();
        QCOMPARE(attempts_in(m_journal).size(), 2);
        QVERIFY(attempts_in(path_of(journal.journal->places().pending)).isEmpty());
        QCOMPARE(told(), 1);
    }

    // A dismissed alert hands the focus back to the window it stood over, the main one; the
    // results it followed take the focus again, so that a screen reader reads them. Both ways a
    // run ends by a student's doing.
    void results_take_the_focus_after_the_alert_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("all answered") << "Command1";
        QTest::newRow("Закончить тестирование") << "Label13";
    }
    void results_take_the_focus_after_the_alert() {
        QFETCH(QString, ending);
        Platform over_main = recording();
        over_main.message = [this](QWidget*, const QString& t) {
            m_f->events << "message " + t;
            m_f->main().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m_f->main()));
        };
        JournalStart journal =
            start_journal({"--journal=" + m_journal.toStdString()}, m_f->folder.place(), m_local,
                          over_main, [] { return std::optional<QString>(QStringLiteral("Ан")); });
        m_f->start();
        m_f->main().record_attempts(&*journal.journal);
        m_f->select_test(QStringLiteral("t.txt"));
        m_f->click(QStringLiteral("Label6"));
        m_f->click(QStringLiteral("Label5_0"));
        m_f->click(ending);
        QCOMPARE(told(), 1);
        QVERIFY(m_f->windows->results());
        QVERIFY(QTest::qWaitForWindowActive(m_f->windows->results()));
    }

    // Only when this computer refuses too is an attempt lost, and then each one is told.
    void attempt_kept_nowhere_is_told_each_time() {
        QVERIFY(QDir().mkpath(m_journal));
        JournalStart journal = start({"--journal=" + m_journal.toStdString()});
        m_f->start();
        m_f->main().record_attempts(&*journal.journal);
        ct::set_replace_fault([](ct::ReplaceStep) { return EIO; });
        auto clear = qScopeGuard([] { ct::set_replace_fault(nullptr); });
        run_attempt(*m_f);
        m_f->click(QStringLiteral("Label6"));
        m_f->click(QStringLiteral("Label13"));
        QCOMPARE(m_f->events.filter(QStringLiteral("не удалось сохранить")).size(), 2);
        QVERIFY(m_f->windows->results()->isVisible());
    }

    // The attempt is written the moment the time runs out, with that moment as its finish: a
    // computer switched off while "Время закончилось!" is open keeps it.
    void time_out_attempt_is_on_disk_while_its_box_is_open() {
        QVERIFY(QDir().mkpath(m_journal));
        m_f->folder.write_test("t.txt", ct::test::test_lines({0}, "1"));
        JournalStart journal = start({"--journal=" + m_journal.toStdString()});
        m_f->start();
        m_f->main().record_attempts(&*journal.journal);
        QStringList on_disk;
        qint64 box_opened = 0;
        m_f->during_message = [&] {
            on_disk = attempts_in(m_journal);
            box_opened = QDateTime::currentSecsSinceEpoch();
        };
        m_f->select_test(QStringLiteral("t.txt"));
        m_f->click(QStringLiteral("Label6"));
        auto* timer = m_f->find<QTimer>(QStringLiteral("Timer1"));
        timer->setInterval(1);  // a minute of ticks at once
        QTRY_VERIFY(m_f->windows->results() && m_f->windows->results()->isVisible());
        QCOMPARE(m_f->events.filter(QStringLiteral("Время закончилось!")).size(), 1);
        QCOMPARE(on_disk.size(), 1);
        QFile file(m_journal + '/' + on_disk[0]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto reading = ct::read_journal_text(file.readAll().toStdString());
        QVERIFY(reading.entry);
        QCOMPARE(reading.entry->ending, ct::Ending::TimeOut);
        QVERIFY(reading.entry->finished.unix_seconds <= box_opened);
        QCOMPARE(reading.entry->questions.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(reading.entry->questions[0].key), QStringLiteral("1"));
        QCOMPARE(attempts_in(m_journal).size(), 1);
    }

    // Whatever waits in the pending folder without being an attempt stays out of the journal,
    // and one message says where it went, once the main window is on screen.
    void pending_files_that_are_no_attempts_are_set_aside_with_one_message() {
        QVERIFY(QDir().mkpath(m_journal));
        const auto places = start({"--journal=" + m_journal.toStdString()}).journal->places();
        QVERIFY(QDir().mkpath(path_of(places.pending)));
        for (const char* name : {"/half-1.json", "/bytes-1.json"}) {
            QFile f(path_of(places.pending) + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"format\": \"ctprep-attempt\", \"ver");
        }
        m_f->events.clear();
        JournalStart journal = start({"--journal=" + m_journal.toStdString()});
        m_f->show();
        m_f->main().record_attempts(&*journal.journal);
        QCOMPARE(attempts_in(path_of(places.pending)).size(), 2);  // not before the first frame
        QTRY_COMPARE(m_f->events.filter(QStringLiteral("отложены")).size(), 1);
        QVERIFY(m_f->events[0].contains(
            QDir::toNativeSeparators(path_of(places.pending / "set-aside"))));
        QVERIFY(attempts_in(m_journal).isEmpty());
        QCOMPARE(attempts_in(path_of(places.pending / "set-aside")).size(), 2);
    }

    void setting_without_folder_is_told_and_leaves_it_off() {
        m_f->folder.write("journal.ini", "папка = journal\n");
        const JournalStart journal = start({});
        QVERIFY(!journal.journal && !journal.quit);
        QCOMPARE(m_f->events.filter(QStringLiteral("journal.ini")).size(), 1);
    }

    void leaving_the_name_dialog_ends_the_program() {
        const JournalStart journal =
            start_journal({"--journal=" + m_journal.toStdString()}, m_f->folder.place(), m_local,
                          recording(), [] { return std::optional<QString>(); });
        QVERIFY(journal.quit);
        QVERIFY(!journal.journal);
    }
};

QTEST_MAIN(TestJournal)
#include "journal_test.moc"
