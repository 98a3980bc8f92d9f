#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include "line_reader.h"
#include "replace_file.h"
#include "support_full_disk.h"
#include "support_windows.h"
#include "tfon_ini.h"

namespace {

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class TestTfonIni : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    ct::Workplace m_place;
    QString m_folder;
    QString m_ini;

  private Q_SLOTS:
    void init() {
        QVERIFY(m_root.isValid());
        m_place.root = ct::path_from_utf8(m_root.path().toStdString());
        m_folder = m_root.filePath(QStringLiteral("testback"));
        m_ini = m_folder + QStringLiteral("/Tfon.ini");
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }

    void write_replaces_whole_file_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latin") << QStringLiteral("nebo.jpg") << QByteArray("nebo.jpg\r\n");
        QTest::newRow("cyrillic") << QStringLiteral("Ёлка №1.jpg")
                                  << QByteArray("\xA8\xEB\xEA\xE0 \xB9\x31.jpg\r\n");
        QTest::newRow("blanks kept")
            << QStringLiteral("  fon .jpg ") << QByteArray("  fon .jpg \r\n");
    }
    void write_replaces_whole_file() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        put(m_ini, "a much longer earlier name.jpg\r\nsecond line\r\n");
        QCOMPARE(write_background_name(m_place, name), SaveResult::Saved);
        QCOMPARE(bytes_of(m_ini), bytes);
        QCOMPARE(read_background_name(m_place), std::optional<QString>(name));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{"Tfon.ini"});
    }

    void refused_write_keeps_earlier_file_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder_state");
        QTest::addColumn<SaveResult>("result");
        QTest::newRow("no windows-1251 byte")
            << QStringLiteral("sky\u2600.jpg") << "writable" << SaveResult::CannotEncode;
        QTest::newRow("line break in name")
            << QStringLiteral("a\r\nb.jpg") << "writable" << SaveResult::CannotEncode;
        QTest::newRow("read-only folder")
            << QStringLiteral("b.jpg") << "read-only" << SaveResult::CannotWrite;
        QTest::newRow("folder missing")
            << QStringLiteral("b.jpg") << "missing" << SaveResult::CannotWrite;
    }
    void refused_write_keeps_earlier_file() {
        QFETCH(QString, name);
        QFETCH(QString, folder_state);
        QFETCH(SaveResult, result);
        const QByteArray earlier("kletka.jpg\r\n");
        put(m_ini, earlier);
        if (folder_state == "missing") QVERIFY(QDir(m_folder).removeRecursively());
        const auto writable = QFile::permissions(m_folder);
        auto restore = qScopeGuard([&] { QFile::setPermissions(m_folder, writable); });
        if (folder_state == "read-only") {
            QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(m_folder + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("this user writes into read-only folders (root)");
            }
        }

        QCOMPARE(write_background_name(m_place, name), result);

        restore.dismiss();
        QFile::setPermissions(m_folder, writable);
        if (folder_state == "missing") {
            QVERIFY(!QFileInfo::exists(m_folder));
        } else {
            QCOMPARE(bytes_of(m_ini), earlier);
            QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{"Tfon.ini"});
        }
    }

    void full_disk_keeps_earlier_file() {
        const QByteArray earlier("kletka.jpg\r\n");
        const FullDisk full(m_folder, QStringLiteral("Tfon.ini"), earlier);
        QCOMPARE(write_background_name(m_place, QStringLiteral("nebo.jpg")),
                 SaveResult::CannotWrite);
        QCOMPARE(bytes_of(m_ini), earlier);
        QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("/.Tfon.ini.partial")));
    }

    void failed_step_keeps_earlier_file_data() {
        QTest::addColumn<ct::ReplaceStep>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<SaveResult>("result");
        QTest::newRow("open") << ct::ReplaceStep::Open << EDQUOT << SaveResult::CannotWrite;
        QTest::newRow("write") << ct::ReplaceStep::Write << ENOSPC << SaveResult::CannotWrite;
        QTest::newRow("sync") << ct::ReplaceStep::Sync << EIO << SaveResult::CannotWrite;
        QTest::newRow("rename") << ct::ReplaceStep::Rename << EXDEV << SaveResult::CannotWrite;
        // After the rename the new line is the file; only its durability is in doubt.
        QTest::newRow("sync folder") << ct::ReplaceStep::SyncFolder << EIO << SaveResult::Saved;
    }
    void failed_step_keeps_earlier_file() {
        QFETCH(ct::ReplaceStep, step);
        QFETCH(int, error);
        QFETCH(SaveResult, result);
        const QByteArray earlier("kletka.jpg\r\n");
        put(m_ini, earlier);
        ct::set_replace_fault([&](ct::ReplaceStep s) { return s == step ? error : 0; });
        auto clear = qScopeGuard([] { ct::set_replace_fault(nullptr); });

        QCOMPARE(write_background_name(m_place, QStringLiteral("nebo.jpg")), result);

        QCOMPARE(bytes_of(m_ini),
                 result == SaveResult::Saved ? QByteArray("nebo.jpg\r\n") : earlier);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Tfon.ini"});
    }

    // A kill between the temporary and the rename leaves the temporary; the next start and the
    // next save take it away, and every other file stays, names that look alike included.
    void interrupted_save_is_cleared_data() {
        QTest::addColumn<bool>("by_start");
        QTest::newRow("next start") << true;
        QTest::newRow("next save") << false;
    }
    void interrupted_save_is_cleared() {
        QFETCH(bool, by_start);
        WindowsFixture f;
        const QStringList kept{".Tfon.ini.partial.bak", ".other.partial", "Tfon.ini",
                               "Tfon.ini.Ab12Cd", "Tfon.ini.partial"};
        for (const QString& name : kept) f.folder.write("testback/" + name.toStdString(), "x");
        f.folder.write("testback/.Tfon.ini.partial", "half a name");
        const QString folder = QString::fromStdString((f.folder.root() / "testback").string());

        if (by_start) {
            f.start();
        } else {
            QCOMPARE(write_background_name(f.folder.place(), QStringLiteral("nebo.jpg")),
                     SaveResult::Saved);
        }

        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), kept);
    }

    void read_first_line_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("name");
        QTest::newRow("further lines ignored")
            << QByteArray("nebo.jpg\r\nkletka.jpg\r\n") << true << QStringLiteral("nebo.jpg");
        QTest::newRow("windows-1251")
            << QByteArray("\xED\xE5\xE1\xEE.jpg\r\n") << true << QStringLiteral("небо.jpg");
        QTest::newRow("blanks kept")
            << QByteArray(" nebo.jpg  \r\n") << true << QStringLiteral(" nebo.jpg  ");
        QTest::newRow("no line end")
            << QByteArray("nebo.png") << true << QStringLiteral("nebo.png");
        QTest::newRow("unix line end")
            << QByteArray("nebo.jpg\nx\n") << true << QStringLiteral("nebo.jpg");
        QTest::newRow("empty first line") << QByteArray("\r\nnebo.jpg\r\n") << true << QString();
        QTest::newRow("empty file") << QByteArray() << false << QString();
    }
    void read_first_line() {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFETCH(QString, name);
        put(m_ini, content);
        const auto got = read_background_name(m_place);
        QCOMPARE(got.has_value(), present);
        if (present) QCOMPARE(*got, name);
    }

    void read_missing_file() { QVERIFY(!read_background_name(m_place).has_value()); }

    // A damaged or hostile file must not make start-up hold ten megabytes as a file name.
    // A first line as long as a text file may be keeps a bounded prefix; a file over that size
    // reads as no file at all, refused by its size before it is scanned.
    void read_huge_first_line_keeps_a_bounded_prefix() {
        const QByteArray huge(static_cast<qsizetype>(ct::kMaxTextFileBytes) - 12, 'a');
        put(m_ini, huge + "\r\nnebo.jpg\r\n");
        const auto got = read_background_name(m_place);
        QVERIFY(got.has_value());
        QVERIFY(!got->isEmpty());
        QVERIFY(got->size() <= 64 * 1024);
        QCOMPARE(*got, QString(got->size(), QLatin1Char('a')));

        put(m_ini, huge + "\r\nnebo.jpg\r\n" + QByteArray(2, 'a'));
        QVERIFY(!read_background_name(m_place).has_value());
    }
};

QTEST_MAIN(TestTfonIni)
#include "test_tfon_ini.moc"
