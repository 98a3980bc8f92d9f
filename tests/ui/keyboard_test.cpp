#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "tests/support/fixtures.h"
#include "tests/support/windows_fixture.h"
#include "ui/click_label.h"
#include "ui/frmmaint.h"
#include "ui/frmres.h"

using namespace ct::test;
using namespace ct::ui;

namespace {

QString focused_name() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

// A key pressed and released where the focus is, as a keyboard delivers it.
void key(int k, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY2(w, "nothing has the focus");
    QTest::keyClick(w, Qt::Key(k), modifiers);
}

// The program started on tests/t.txt with slots `named`, its window active.
std::unique_ptr<WindowsFixture> started(const std::vector<int>& named) {
    auto f = std::make_unique<WindowsFixture>();
    f->folder.write_test("t.txt", ct::test::test_lines(named));
    f->start();
    f->main().activateWindow();
    if (!QTest::qWaitForWindowActive(&f->main())) return nullptr;
    return f;
}

// Selects the only test and loads it with the keyboard: the list has the focus at start.
void load_by_keyboard(WindowsFixture& f) {
    QCOMPARE(focused_name(), QString("File1"));
    key(Qt::Key_Space);
    QCOMPARE(f.find<QListWidget>("File1")->selectedItems().size(), 1);
    key(Qt::Key_Tab);
    QCOMPARE(focused_name(), QString("Label6"));
    key(Qt::Key_Space);
}

// The list has the focus at start with its first row current and nothing chosen: the first arrow
// chooses that row, each next one moves on, in a list of one test as of several.
void first_arrow_chooses_the_first_test(const QStringList& tests) {
    auto f = std::make_unique<WindowsFixture>();
    for (const QString& name : tests)
        f->folder.write_test(name.toStdString(), ct::test::test_lines({0}));
    f->start();
    f->main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f->main()));
    QCOMPARE(focused_name(), QString("File1"));
    auto* list = f->find<QListWidget>("File1");
    QVERIFY(list->selectedItems().isEmpty());
    for (const QString& name : tests) {
        key(Qt::Key_Down);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first()->text(), name);
    }
    key(Qt::Key_Up);
    QCOMPARE(list->selectedItems().first()->text(),
             tests.size() > 1 ? tests[tests.size() - 2] : tests.first());
}

// The names met by Tab (or Shift+Tab) from the focus once round the window.
QStringList tab_round(int k) {
    QStringList names{focused_name()};
    for (int guard = 0; guard < 100; ++guard) {
        key(k);
        if (focused_name() == names.first()) return names;
        names << focused_name();
    }
    return names;
}

// The window as it is on screen while it is the active one.
QImage looks(WindowsFixture& f) {
    f.main().activateWindow();
    if (!QTest::qWaitForWindowActive(&f.main())) return {};
    return f.main().grab().toImage();
}

bool is_mark(QRgb marked, QRgb plain) { return std::abs(qGray(marked) - qGray(plain)) >= 96; }

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void first_arrow_chooses_the_first_test_data() {
        QTest::addColumn<QStringList>("tests");
        QTest::newRow("one test") << QStringList{"t.txt"};
        QTest::newRow("three tests") << QStringList{"a.txt", "b.txt", "c.txt"};
    }
    void first_arrow_chooses_the_first_test() {
        QFETCH(QStringList, tests);
        ::first_arrow_chooses_the_first_test(tests);
    }

    // Clicks that set the window up, then the names Tab meets from the test list.
    void tab_order_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("order");
        const QStringList buttons{"File1", "Label6", "Label7", "Label12", "Label8"};
        // The fixture's questions leave options 5 and 6 empty: Tab passes them by. The question's
        // text comes first, so that a screen reader reads it before the options.
        const QStringList options{"vopros", "otv_0", "otv_1", "otv_2", "otv_3"};
        QTest::newRow("before a load") << QStringList{} << buttons;
        QTest::newRow("loaded, nothing open")
            << QStringList{"Label6"}
            << buttons + QStringList{"Label5_0", "Label5_1", "Label5_30", "Label5_60", "Label13"};
        QTest::newRow("part A open: slots row by row, then the options")
            << QStringList{"Label6", "Label5_30"}
            << buttons + QStringList{"Label5_0", "Label5_1", "Label5_30", "Label5_60"} + options +
                   QStringList{"Command1", "Label13"};
        QTest::newRow("judged: the answered slot and the check are passed by")
            << QStringList{"Label6", "Label5_1", "otv_0", "Command1"}
            << buttons + QStringList{"Label5_0", "Label5_30", "Label5_60"} + options +
                   QStringList{"Label13"};
        QTest::newRow("part B open: the entry, not the hint")
            << QStringList{"Label6", "Label5_60"}
            << buttons + QStringList{"Label5_0", "Label5_1", "Label5_30", "Label5_60",
                                     "vopros",   "Text1_0",  "Command1",  "Label13"};
    }
    void tab_order() {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, order);
        auto f = started({0, 1, 30, 60});
        QVERIFY(f);
        f->select_test("t.txt");
        for (const QString& name : clicks) f->click(name);
        f->find<QWidget>("File1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(tab_round(Qt::Key_Tab), order);
        QStringList back = tab_round(Qt::Key_Backtab);
        std::reverse(back.begin() + 1, back.end());
        QCOMPARE(back, order);
    }

    // The same steps by mouse and by keyboard leave the same events (captions, pauses,
    // messages in their order) and the same run state behind.
    void keys_act_as_clicks_data() {
        QTest::addColumn<int>("press");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void keys_act_as_clicks() {
        QFETCH(int, press);
        auto mouse = started({0, 1, 60});
        auto keys = started({0, 1, 60});
        QVERIFY(mouse && keys);
        const QStringList steps{"Label6", "select", "Label6",   "Label7",  "Label5_1",
                                "otv_2",  "otv_0",  "Command1", "Label5_0"};
        for (const QString& step : steps) {
            if (step == "select") {
                mouse->select_test("t.txt");
                keys->select_test("t.txt");
                continue;
            }
            mouse->click(step);
            keys->main().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&keys->main()));
            auto* target = keys->find<QWidget>(step);
            target->setFocus(Qt::TabFocusReason);
            QTest::keyClick(target, Qt::Key(press));
            QCOMPARE(keys->events, mouse->events);
            QCOMPARE(ct::test::describe(keys->main().state()),
                     ct::test::describe(mouse->main().state()));
        }
        QVERIFY(mouse->events.contains(
            "message Сначала выберите тест! [З а г р у ж а ю|Инструкция|Настройки|Выход]"));
    }

    void arrows_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<QString>("to");
        const auto row = [](const char* from, int arrow, const char* to) {
            QTest::addRow("%s %s", from,
                          arrow == Qt::Key_Left    ? "left"
                          : arrow == Qt::Key_Right ? "right"
                          : arrow == Qt::Key_Up    ? "up"
                                                   : "down")
                << QString(from) << arrow << QString(to);
        };
        // Slots А1, А3 (А2 answered), А30, А31, А32, В1, В2; А1 stays open as the question.
        row("Label5_0", Qt::Key_Right, "Label5_2");
        row("Label5_2", Qt::Key_Left, "Label5_0");
        row("Label5_0", Qt::Key_Left, "Label5_0");
        row("Label5_29", Qt::Key_Right, "Label5_30");
        row("Label5_0", Qt::Key_Down, "Label5_30");
        row("Label5_2", Qt::Key_Down, "Label5_31");
        row("Label5_31", Qt::Key_Up, "Label5_0");
        row("Label5_30", Qt::Key_Up, "Label5_0");
        row("Label5_29", Qt::Key_Down, "Label5_31");
        row("Label5_31", Qt::Key_Down, "Label5_61");
        row("Label5_60", Qt::Key_Up, "Label5_30");
        row("Label5_61", Qt::Key_Down, "Label5_61");
        row("Label5_61", Qt::Key_Right, "Label5_61");
        row("otv_0", Qt::Key_Right, "otv_1");
        row("otv_2", Qt::Key_Right, "otv_3");
        row("otv_3", Qt::Key_Left, "otv_2");
        row("otv_1", Qt::Key_Down, "otv_3");
        row("otv_3", Qt::Key_Right, "otv_3");
        row("otv_5", Qt::Key_Up, "otv_2");
        row("otv_0", Qt::Key_Up, "otv_0");
        row("otv_5", Qt::Key_Right, "otv_5");
    }
    void arrows() {
        QFETCH(QString, from);
        QFETCH(int, arrow);
        QFETCH(QString, to);
        auto f = started({0, 1, 2, 29, 30, 31, 60, 61});
        QVERIFY(f);
        f->select_test("t.txt");
        for (const char* name : {"Label6", "Label5_1", "otv_0", "Command1", "Label5_0"})
            f->click(name);
        f->find<QWidget>(from)->setFocus(Qt::TabFocusReason);
        key(arrow);
        QCOMPARE(focused_name(), to);
    }

    void enter_in_the_entry_checks() {
        auto f = started({60, 61});
        QVERIFY(f);
        f->select_test("t.txt");
        f->click("Label6");
        f->click("Label5_60");
        QCOMPARE(focused_name(), QString("Text1_0"));
        type_text(QApplication::focusWidget(), "ответ");
        key(Qt::Key_Return);
        QCOMPARE(f->find<QLabel>("Label1_2")->text(), QString("1"));
        QVERIFY(!f->find<QWidget>("Command1")->isEnabled());
        // With the check done, Enter in the entry has nothing to press.
        f->find<QWidget>("Text1_0")->setFocus(Qt::MouseFocusReason);
        key(Qt::Key_Return);
        QCOMPARE(f->find<QLabel>("Label1_2")->text(), QString("1"));
        QCOMPARE(f->find<QLabel>("Label1_3")->text(), QString("0"));
    }

    // A whole test by keyboard: after each event the focus is on a control on show, the one a
    // student wants next.
    void focus_follows_the_test() {
        auto f = started({0, 1, 60});
        QVERIFY(f);
        load_by_keyboard(*f);
        QCOMPARE(focused_name(), QString("Label5_0"));
        key(Qt::Key_Right);
        key(Qt::Key_Space);
        QCOMPARE(focused_name(), QString("vopros"));
        key(Qt::Key_Tab);
        QCOMPARE(focused_name(), QString("otv_0"));
        key(Qt::Key_Space);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(focused_name(), QString("Command1"));
        key(Qt::Key_Space);
        QCOMPARE(f->find<QLabel>("Label1_2")->text(), QString("1"));
        // The next open slot after А2, round to the start.
        QCOMPARE(focused_name(), QString("Label5_60"));
        key(Qt::Key_Return);
        QCOMPARE(focused_name(), QString("Text1_0"));
        type_text(QApplication::focusWidget(), "нет");
        key(Qt::Key_Return);
        QCOMPARE(f->find<QLabel>("Label1_3")->text(), QString("1"));
        QCOMPARE(focused_name(), QString("Label5_0"));
        // "Закончить тестирование" is last in the round.
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        QCOMPARE(focused_name(), QString("Label13"));
        key(Qt::Key_Space);
        QVERIFY(f->windows->results());
        QCOMPARE(f->windows->results()->findChild<QLabel*>("Label7")->text(), QString("1"));
        QCOMPARE(f->main().focusWidget()->objectName(), QString("Label6"));
    }

    void last_answer_finishes_and_leaves_the_focus_on_load() {
        auto f = started({0});
        QVERIFY(f);
        load_by_keyboard(*f);
        key(Qt::Key_Space);
        QCOMPARE(focused_name(), QString("vopros"));
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
        f->find<QWidget>("Command1")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(f->windows->results());
        QCOMPARE(f->main().focusWidget()->objectName(), QString("Label6"));
    }

    void shortcuts_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Alt+З") << "З"
                               << "З а г р у ж а ю";
        QTest::newRow("Alt+И") << "И"
                               << "И н с т р у к ц и я";
        QTest::newRow("Alt+Н") << "Н"
                               << "Н а с т р о й к и";
        QTest::newRow("Alt+В") << "В"
                               << "До в с т р е ч и!";
    }
    void shortcuts() {
        QFETCH(QString, letter);
        QFETCH(QString, caption);
        auto f = started({0});
        QVERIFY(f);
        f->select_test("t.txt");
        QTest::sendKeyEvent(QTest::Click, &f->main(), Qt::Key(letter.at(0).unicode()), letter,
                            Qt::AltModifier);
        QCOMPARE(f->events.size(), 1);
        QVERIFY2(f->events.first().startsWith("pause 500 [") && f->events.first().contains(caption),
                 qPrintable(f->events.first()));
    }

    // A mouse click on a label-button, a slot or an option takes no focus and draws exactly what
    // the handler alone draws: the window equals one where the click's signal was emitted.
    void mouse_draws_no_mark_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::newRow("label-button") << QStringList{"Label6"};
        QTest::newRow("slot") << QStringList{"Label6", "Label5_0"};
        QTest::newRow("option") << QStringList{"Label6", "Label5_0", "otv_1"};
        QTest::newRow("finish") << QStringList{"Label6", "Label13"};
    }
    void mouse_draws_no_mark() {
        QFETCH(QStringList, clicks);
        auto mouse = started({0, 1});
        auto signal = started({0, 1});
        QVERIFY(mouse && signal);
        mouse->select_test("t.txt");
        signal->select_test("t.txt");
        for (const QString& name : clicks) {
            QWidget* before = mouse->main().focusWidget();
            mouse->click(name);
            Q_EMIT signal->find<ClickLabel>(name)->clicked();
            QCOMPARE(mouse->main().focusWidget(), before);
            QCOMPARE(looks(*mouse), looks(*signal));
        }
    }

    void mouse_press_removes_the_mark() {
        auto f = started({0});
        QVERIFY(f);
        f->select_test("t.txt");
        auto* load = f->find<ClickLabel>("Label6");
        const QImage plain = f->main().grab(load->geometry()).toImage();
        key(Qt::Key_Tab);
        QCOMPARE(focused_name(), QString("Label6"));
        QVERIFY(f->main().grab(load->geometry()).toImage() != plain);
        QTest::mouseClick(f->find<QWidget>("Label7"), Qt::LeftButton);
        QCOMPARE(f->main().grab(load->geometry()).toImage(), plain);
        key(Qt::Key_Left);  // any key brings it back
        QVERIFY(f->main().grab(load->geometry()).toImage() != plain);
    }

    // A round of Tab over every control, then a mouse press: the window is as it was, and the
    // labels still pass their mouse moves on ("Закончить тестирование" turns red under the mouse).
    void keyboard_visit_leaves_no_trace() {
        auto f = started({0, 60});
        QVERIFY(f);
        f->select_test("t.txt");
        f->click("Label6");
        f->click("Label5_0");
        const QImage plain = looks(*f);
        QCOMPARE(tab_round(Qt::Key_Tab).size(), 14);
        QTest::mouseClick(f->find<QWidget>("vopros"), Qt::LeftButton);
        QCOMPARE(looks(*f), plain);
        auto* finish = f->find<QWidget>("Label13");
        QTest::mouseMove(f->main().windowHandle(), finish->geometry().center());
        QCOMPARE(finish->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    // Every pixel of the mark's two rings stands out against what lies beneath it.
    void mark_stands_out_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("clicks");
        const QStringList open{"Label6", "Label5_0"};
        QTest::newRow("slot in the selection colour") << "Label5_0" << open;
        QTest::newRow("white slot") << "Label5_1" << open;
        QTest::newRow("chosen option") << "otv_1" << open + QStringList{"otv_1"};
        QTest::newRow("white option") << "otv_1" << open;
        QTest::newRow("green option") << "otv_0" << open + QStringList{"otv_0", "Command1"};
        QTest::newRow("label-button on a dark picture") << "Label6" << QStringList{};
        QTest::newRow("label-button on a mid-grey picture") << "Label7" << QStringList{};
        QTest::newRow("finish on the picture") << "Label13" << QStringList{"Label6"};
    }
    void mark_stands_out() {
        QFETCH(QString, name);
        QFETCH(QStringList, clicks);
        auto f = started({0, 1});
        QVERIFY(f);
        // Every hue and brightness across the window, mid-grey where the label-buttons are.
        QImage shades(646, 567, QImage::Format_RGB32);
        for (int y = 0; y < shades.height(); ++y) {
            for (int x = 0; x < shades.width(); ++x)
                shades.setPixelColor(x, y, QColor::fromHsv(y * 359 / 566, 200, x * 255 / 645));
        }
        const QString picture = QString::fromStdString((f->folder.root() / "shades.png").string());
        QVERIFY(shades.save(picture));
        QVERIFY(f->main().set_background(picture));
        f->select_test("t.txt");
        for (const QString& step : clicks) f->click(step);
        auto* label = f->find<ClickLabel>(name);
        const QImage plain = f->main().grab(label->geometry()).toImage();
        label->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Shift);
        QCOMPARE(focused_name(), name);
        const QImage marked = f->main().grab(label->geometry()).toImage();
        const QRect outer = plain.rect().adjusted(1, 1, -1, -1);
        for (int x = outer.left(); x <= outer.right(); ++x) {
            for (int y : {outer.top(), outer.bottom()}) {
                const int inner_y = y == outer.top() ? y + 1 : y - 1;
                const int inner_x = std::clamp(x, outer.left() + 1, outer.right() - 1);
                QVERIFY2(is_mark(marked.pixel(x, y), plain.pixel(x, y)) ||
                             is_mark(marked.pixel(inner_x, inner_y), plain.pixel(inner_x, inner_y)),
                         qPrintable(QString("column %1").arg(x)));
            }
        }
        for (int y = outer.top(); y <= outer.bottom(); ++y) {
            for (int x : {outer.left(), outer.right()}) {
                const int inner_x = x == outer.left() ? x + 1 : x - 1;
                const int inner_y = std::clamp(y, outer.top() + 1, outer.bottom() - 1);
                QVERIFY2(is_mark(marked.pixel(x, y), plain.pixel(x, y)) ||
                             is_mark(marked.pixel(inner_x, inner_y), plain.pixel(inner_x, inner_y)),
                         qPrintable(QString("row %1").arg(y)));
            }
        }
    }
};

QTEST_MAIN(TestKeyboard)
#include "keyboard_test.moc"
