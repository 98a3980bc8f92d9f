// Tests whose file names are no UTF-8 (unpacked from a Windows archive) or hold ":" and "\",
// which Linux allows: the list shows them readable, and each loads, opens and shows its
// instructions from the file itself.
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/windows_fixture.h"
#include "ui/frminc.h"
#include "ui/frmmaint.h"

using namespace ct::test;
using namespace ct::ui;

class TestFileNames : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void listed_test_loads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Windows-1251")
            << QByteArray::fromStdString(ct::test::cp("Физика.txt")) << QString("Физика.txt");
        QTest::newRow("UTF-8") << QByteArray("Физика.txt") << QString("Физика.txt");
        QTest::newRow("colon") << QByteArray("1:2.txt") << QString("1:2.txt");
        QTest::newRow("backslash") << QByteArray("a\\b.txt") << QString("a\\b.txt");
    }
    void listed_test_loads() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const std::string name = bytes.toStdString();
        if (!ct::test::system_allows_file_name(name)) QSKIP("this system names no file so");
        WindowsFixture f;
        auto lines = ct::test::test_lines({});
        lines[0] = ct::test::question_line({.label = "А1 ", .text = "Что в файле?"});
        f.folder.write_test(name, lines);
        f.folder.write("tests/" + name.substr(0, name.size() - 4) + ".inc",
                       ct::test::cp("Удачи!") + "\r\n");
        f.start();

        auto* list = f.find<QListWidget>("File1");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), shown);
        f.select_test(shown);
        f.click("Label6");
        QVERIFY(f.find<QLabel>("Label5_0")->isVisible());
        f.click("Label5_0");
        QVERIFY(f.find<QLabel>("vopros")->text().startsWith("Что в файле?"));
        f.click("Label7");
        QVERIFY(f.windows->instructions());
        QCOMPARE(f.windows->instructions()->findChild<QPlainTextEdit*>("Text1")->toPlainText(),
                 QString("Удачи!"));
    }
};

QTEST_MAIN(TestFileNames)
#include "file_list_test.moc"
