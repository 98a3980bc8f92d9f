#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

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
    void read_huge_first_line_keeps_a_bounded_prefix() {
        const QByteArray huge(10 * 1024 * 1024, 'a');
        put(m_ini, huge + "\r\nnebo.jpg\r\n");
        const auto got = read_background_name(m_place);
        QVERIFY(got.has_value());
        QVERIFY(!got->isEmpty());
        QVERIFY(got->size() <= 64 * 1024);
        QCOMPARE(*got, QString(got->size(), QLatin1Char('a')));
    }
};

QTEST_GUILESS_MAIN(TestTfonIni)
#include "test_tfon_ini.moc"
