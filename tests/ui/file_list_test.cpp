// Tests whose file names are no UTF-8 (unpacked from a Windows archive) or hold ":" and "\",
// which Linux allows: the list shows them readable, and each loads, opens and shows its
// instructions from the file itself.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/windows_fixture.h"
#include "ui/colours.h"
#include "ui/file_list.h"
#include "ui/frminc.h"
#include "ui/frmmaint.h"
#include "ui/frmopttest.h"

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

    // Both lists show whole rows, as many as their box was laid out for, and the chosen row in
    // the same colours whether or not the list has the focus, on every system's style: a student
    // must see which test "Загрузить" loads.
    void lists_show_whole_rows_and_the_choice_data() {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<int>("rows");
        QTest::newRow("tests") << false << 2;
        QTest::newRow("background pictures") << true << 3;
    }
    void lists_show_whole_rows_and_the_choice() {
        QFETCH(bool, settings);
        QFETCH(int, rows);
        WindowsFixture f;
        for (const char* name : {"a", "b", "c", "d"}) {
            f.folder.write_test(std::string(name) + ".txt", test_lines({}));
            f.folder.write(std::string("testback/") + name + ".jpg", "");
        }
        f.start();
        if (settings) f.windows->open_settings();
        QWidget* window = settings ? static_cast<QWidget*>(f.windows->settings()) : &f.main();
        auto* list = window->findChild<FileList*>("File1");
        QVERIFY(list);
        QCOMPARE(list->count(), 4);

        const QRect first = list->visualItemRect(list->item(0));
        QCOMPARE(first.top(), 0);
        QCOMPARE(first.height() * rows, list->viewport()->height());

        list->item(1)->setSelected(true);
        const QRect chosen = list->visualItemRect(list->item(1));
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        for (const bool focused : {true, false}) {
            if (focused) {
                list->setFocus();
            } else {
                list->clearFocus();
            }
            QTRY_COMPARE(list->hasFocus(), focused);
            const QImage shot = list->viewport()->grab().toImage();
            const int dpr = static_cast<int>(shot.devicePixelRatio());
            // The right end of the row is its fill; the name on the left is drawn in white.
            QCOMPARE(shot.pixelColor((chosen.right() - 2) * dpr, chosen.center().y() * dpr),
                     colour(kChosenRow));
            bool white_text = false;
            for (int x = 0; x < chosen.width() / 2 * dpr && !white_text; ++x)
                for (int y = chosen.top() * dpr; y <= chosen.bottom() * dpr; ++y)
                    white_text = white_text || shot.pixelColor(x, y) == QColor(Qt::white);
            QVERIFY2(white_text, focused ? "with the focus" : "without the focus");
        }
    }
};

QTEST_MAIN(TestFileNames)
#include "file_list_test.moc"
