#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "tests/support/fixtures.h"
#include "tests/support/pixels.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/windows_fixture.h"
#include "ui/frmmaint.h"
#include "ui/frmopttest.h"
#include "ui/frmres.h"
#include "ui/pixel_rect.h"
#include "ui/screen_fit.h"

using namespace ct::test;
using namespace ct::ui;

namespace {

QColor fill(QWidget* w) { return w->palette().color(QPalette::Window); }
const QColor kSelectionRgb(128, 128, 255);
const QColor kWindowGreyRgb(224, 224, 224);
const QColor kDarkBlueRgb(0, 0, 192);

// What is wrong with the caption of `label` as the window shows it over `background` in
// `inside` (the label's box within its border, above any control that covers it), or nothing:
// it must stand on one line, end above the lower edge (so that nothing of it is cut there), and
// be as wide as the same text drawn with room to spare, but for a pixel of antialiasing.
QString caption_fault(QWidget* window, QLabel* label, const QRect& inside,
                      const QColor& background) {
    const QImage shot = shot_of(window);
    const QRect drawn = ink(shot, inside, background);
    const auto rows = ink_rows(shot, inside, background);
    const QString name = label->objectName() + " \"" + label->text() + "\": ";
    if (rows.size() != 1) return name + QString("%1 lines").arg(rows.size());
    if (rows.front().second >= inside.top() + QFontMetrics(label->font()).lineSpacing())
        return name + "pixels below the first line";
    if (drawn.bottom() >= inside.bottom()) return name + "cut at the bottom";
    const int free = free_ink_width(label->text(), label->font());
    if (drawn.width() < free - 1)
        return name + QString("%1 px of %2 shown").arg(drawn.width()).arg(free);
    return QString();
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, QRect r, const QString& text = QString()) {
            QTest::newRow(name) << QString(name) << r << text;
        };
        row("File1", {105, 105, 2535, 480});
        row("Label6", {2625, 105, 1590, 480}, "Загрузить");
        row("Label7", {4200, 105, 1905, 480}, "Инструкция");
        row("Label12", {6090, 105, 1800, 480}, "Настройки");
        row("Label8", {7875, 105, 1695, 480}, "Выход");
        row("Label9_0", {3570, 1365, 2640, 225}, "Осталось времени");
        row("Label10", {3780, 1575, 540, 330}, "0");
        row("Label9_2", {5460, 1575, 855, 330}, "секунд");
        row("Label13", {6405, 1470, 2850, 540}, "Закончить тестирование");
        row("Image1", {105, 2205, 3480, 4320});
        row("vopros", {3780, 2310, 5580, 4110}, "");
        row("Label4", {105, 6570, 9255, 330},
            "Выберите вариант (варианты) ответа и нажмите кнопку Проверить");
        row("otv_2", {6615, 6825, 2925, 435});
        row("otv_3", {105, 7245, 3135, 435});
        row("Text1_1", {105, 6930, 5580, 645});
        row("Text1_0", {5670, 6930, 3900, 645});
        row("Label1_1", {3360, 7875, 2010, 540}, "Неверных ответов");
        row("Label1_3", {5040, 7770, 1380, 540}, "0");
        row("Command1", {6195, 7770, 3375, 435});
        row("Label5_0", {105, 630, 330, 330}, "А1 ");
        row("Label5_29", {9240, 630, 330, 330}, "А30");
        row("Label5_30", {105, 945, 330, 330}, "А31");
        row("Label5_59", {9240, 945, 330, 330}, "А60");
        row("Label5_60", {105, 1365, 330, 330}, "В1 ");
        row("Label5_69", {2940, 1365, 330, 330}, "В10");
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, text);
        WindowsFixture f;
        f.start();
        auto* w = f.find<QWidget>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), pixel_rect(twips.x(), twips.y(), twips.width(), twips.height()));
        if (auto* label = qobject_cast<QLabel*>(w); label && !text.isNull())
            QCOMPARE(label->text(), text);
    }

    void initial_state() {
        WindowsFixture f;
        f.start();
        QCOMPARE(f.main().windowTitle(), QString("Подготовка к централизованному тестированию"));
        QCOMPARE(f.main().size(), QSize(646, 567));
        for (int i = 0; i < ct::kSlotCount; ++i)
            QVERIFY(!f.find<QWidget>(QString("Label5_%1").arg(i))->isVisible());
        for (const char* hidden :
             {"Label13", "otv_0", "otv_5", "Label4", "Text1_0", "Text1_1", "Command1"})
            QVERIFY2(!f.find<QWidget>(hidden)->isVisible(), hidden);
        QCOMPARE(f.find<QPlainTextEdit>("Text1_1")->toPlainText(),
                 QString("Введите ваш вариант ответа в желтое поле \nмаленькими буквами и нажмите "
                         "кнопку Проверить"));
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
        QVERIFY(f.find<QListWidget>("File1")->selectedItems().isEmpty());
    }

    void loading_shows_named_slots_data() {
        QTest::addColumn<std::vector<int>>("named");
        QTest::addColumn<QString>("time_line");
        QTest::newRow("А1–А30 and В1–В5") << [] {
            auto v = ct::test::slot_range(0, 29);
            for (int i = 60; i <= 64; ++i) v.push_back(i);
            return v;
        }() << "90";
        QTest::newRow("all 70") << ct::test::slot_range(0, 69) << "120";
    }
    void loading_shows_named_slots() {
        QFETCH(std::vector<int>, named);
        QFETCH(QString, time_line);
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines(named, time_line.toStdString()));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        for (int i = 0; i < ct::kSlotCount; ++i) {
            const bool wanted = std::find(named.begin(), named.end(), i) != named.end();
            QCOMPARE(f.find<QWidget>(QString("Label5_%1").arg(i))->isVisible(), wanted);
        }
        QCOMPARE(int(f.main().state().loaded), int(named.size()));
        QCOMPARE(f.find<QLabel>("Label10")->text(), time_line);
        QCOMPARE(f.find<QLabel>("Label11")->text(), QString("0"));
        QCOMPARE(f.find<QLabel>("Label1_2")->text(), QString("0"));
        QCOMPARE(f.find<QLabel>("Label1_3")->text(), QString("0"));
        QVERIFY(f.find<QWidget>("Label13")->isVisible());
        QVERIFY(f.find<QTimer>("Timer1")->isActive());
        QCOMPARE(f.events, QStringList{"pause 500 [З а г р у ж а ю|Инструкция|Настройки|Выход]"});
        QCOMPARE(f.find<QLabel>("Label6")->text(), QString("Загрузить"));
    }

    // Events that come before the step after the first frame (which builds the controls hidden
    // at start-up) meet the same controls: here a load before anything was painted.
    void load_before_the_first_frame() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({0, 60}));
        f.show();
        f.select_test("t.txt");
        f.click("Label6");
        for (const char* shown : {"Label5_0", "Label5_60", "Label13"})
            QVERIFY2(f.find<QWidget>(shown)->isVisible(), shown);
        for (const char* hidden : {"Label5_1", "otv_0", "Label4", "Text1_0", "Text1_1", "Command1"})
            QVERIFY2(!f.find<QWidget>(hidden)->isVisible(), hidden);
        QCOMPARE(f.find<QWidget>("Label5_60")->geometry(), pixel_rect(105, 1365, 330, 330));
        QCOMPARE(f.find<QWidget>("Label5_60")->accessibleName(), QString("Вопрос В1"));
        // Label13 lies on top of Label3 where the two overlap, as when all were built at once.
        QCOMPARE(f.main().childAt(pixel_point(6500, 1950)), f.find<QWidget>("Label13"));
        QCOMPARE(f.events, QStringList{"pause 500 [З а г р у ж а ю|Инструкция|Настройки|Выход]"});
        QVERIFY(f.find<QTimer>("Timer1")->isActive());
    }

    void buttons_without_selection_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("spaced");
        QTest::newRow("Загрузить") << "Label6"
                                   << "З а г р у ж а ю|Инструкция|Настройки|Выход";
        QTest::newRow("Инструкция") << "Label7"
                                    << "Загрузить|И н с т р у к ц и я|Настройки|Выход";
    }
    void buttons_without_selection() {
        QFETCH(QString, button);
        QFETCH(QString, spaced);
        WindowsFixture f;
        f.start();
        f.click(button);
        QCOMPARE(f.events, (QStringList{"message Сначала выберите тест! [" + spaced + "]",
                                        "pause 500 [" + spaced + "]"}));
        QCOMPARE(button_captions(f.main()), QString("Загрузить|Инструкция|Настройки|Выход"));
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
        QVERIFY(!f.windows->instructions());
    }

    void settings_button_pauses_before_opening() {
        WindowsFixture f;
        f.start();
        f.click("Label12");
        QCOMPARE(f.events, QStringList{"pause 500 [Загрузить|Инструкция|Н а с т р о й к и|Выход]"});
        QVERIFY(f.windows->settings());
        QVERIFY(f.windows->settings()->isVisible());
    }

    void size_limits_data() {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("wider") << QSize(800, 400) << QSize(646, 400);
        QTest::newRow("higher") << QSize(500, 900) << QSize(500, 567);
        QTest::newRow("both") << QSize(1000, 1000) << QSize(646, 567);
        QTest::newRow("exactly the limit") << QSize(646, 567) << QSize(646, 567);
        QTest::newRow("smaller") << QSize(200, 100) << QSize(200, 100);
    }
    void size_limits() {
        QFETCH(QSize, asked);
        QFETCH(QSize, kept);
        WindowsFixture f;
        f.start();
        f.main().resize(asked);
        QCOMPARE(f.main().size(), kept);
    }

    void maximizing_returns_to_normal() {
        WindowsFixture f;
        f.start();
        f.main().showMaximized();
        QTRY_VERIFY(!f.main().isMaximized());
        QCOMPARE(f.main().size(), QSize(646, 567));
    }

    void hover_colour_of_finish() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({0}));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        auto* finish = f.find<QLabel>("Label13");
        const auto colour = [&] { return finish->palette().color(QPalette::WindowText); };
        const auto move_to = [&](const char* name) {
            auto* w = f.find<QWidget>(name);
            QTest::mouseMove(f.main().windowHandle(), w->geometry().center());
        };
        move_to("Label13");
        QCOMPARE(colour(), QColor(Qt::red));
        move_to("Label5_0");
        QCOMPARE(colour(), QColor(Qt::red));
        move_to("vopros");
        QCOMPARE(colour(), QColor(Qt::red));
        move_to("Label3");
        QCOMPARE(colour(), QColor(Qt::black));
        move_to("Label13");
        QTest::mouseMove(f.main().windowHandle(),
                         QPoint(5, 300));  // the bare surface beside the picture
        QCOMPARE(colour(), QColor(Qt::black));
    }

    void start_up_background_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("shown");
        QTest::newRow("names a picture") << QByteArray("b.png\r\n") << true;
        QTest::newRow("first line only") << QByteArray("b.png\r\nother.png\r\n") << true;
        // The name is looked up whole: "b.png " is not b.png, but letter case may differ.
        QTest::newRow("trailing blank is part of the name") << QByteArray("b.png \r\n") << false;
        QTest::newRow("name with its trailing blank") << QByteArray("e.png \r\n") << true;
        QTest::newRow("other letter case") << QByteArray("B.PNG\r\n") << true;
        QTest::newRow("blank and other letter case") << QByteArray("E.PNG \r\n") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("leaves the folder") << QByteArray("../b.png\r\n") << false;
        QTest::newRow("no such picture") << QByteArray("c.png\r\n") << false;
        QTest::newRow("not a picture") << QByteArray("junk.png\r\n") << false;
    }
    void start_up_background() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, shown);
        const bool blanks_named = ct::test::system_allows_file_name("e.png ");
        if (!blanks_named && ini.contains(" \r"))
            QSKIP("this system drops a name's trailing blanks");
        WindowsFixture f;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        QVERIFY(picture.save(
            QString::fromStdString((f.folder.root() / "testback" / "b.png").string())));
        QVERIFY(picture.save(QString::fromStdString((f.folder.root() / "b.png").string())));
        if (blanks_named)
            QVERIFY(picture.save(
                QString::fromStdString((f.folder.root() / "testback" / "e.png ").string()), "PNG"));
        f.folder.write("testback/junk.png", "not a picture at all");
        if (!ini.isEmpty()) f.folder.write("testback/Tfon.ini", ini.toStdString());
        f.start();
        const QImage shot = f.main().grab().toImage();
        // The picture covers the top-left corner only; beyond it the window grey shows.
        QCOMPARE(shot.pixelColor(2, 2) == QColor(10, 200, 30), shown);
        QCOMPARE(shot.pixelColor(100, 100 / 15 + 80), QColor(224, 224, 224));
    }

    // The temporary that a save killed before its rename left beside Tfon.ini goes at start-up;
    // every other file stays, names that look alike included.
    void start_up_clears_an_interrupted_save() {
        WindowsFixture f;
        const QStringList kept{".Tfon.ini.partial.bak", ".other.partial", "Tfon.ini",
                               "Tfon.ini.Ab12Cd", "Tfon.ini.partial"};
        for (const QString& name : kept) f.folder.write("testback/" + name.toStdString(), "x");
        f.folder.write("testback/.Tfon.ini.partial", "half a name");
        f.start();
        const QString folder = QString::fromStdString((f.folder.root() / "testback").string());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), kept);
    }

    void take_a_test() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({0, 1, 60}));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");

        f.click("Label5_0");
        QCOMPARE(fill(f.find<QWidget>("Label5_0")), kSelectionRgb);
        QVERIFY(f.find<QWidget>("otv_0")->isVisible());
        QVERIFY(f.find<QWidget>("Label4")->isVisible());
        f.click("otv_0");
        QCOMPARE(fill(f.find<QWidget>("otv_0")), kSelectionRgb);
        f.click("Command1");
        QCOMPARE(f.find<QLabel>("Label1_2")->text(), QString("1"));
        QCOMPARE(fill(f.find<QWidget>("otv_0")), QColor(0, 255, 0));
        QVERIFY(!f.find<QWidget>("Label5_0")->isEnabled());
        QVERIFY(!f.find<QWidget>("Command1")->isEnabled());

        f.click("Label5_1");
        f.click("otv_1");
        f.click("Command1");
        QCOMPARE(f.find<QLabel>("Label1_3")->text(), QString("1"));

        f.click("Label5_60");
        auto* entry = f.find<QLineEdit>("Text1_0");
        QVERIFY(entry->isVisible());
        QVERIFY(f.find<QWidget>("Text1_1")->isVisible());
        QVERIFY(!f.find<QWidget>("otv_0")->isVisible());
        QVERIFY(!f.find<QWidget>("Label4")->isVisible());
        type_text(entry, "ответ");
        f.click("Command1");
        QCOMPARE(entry->text(), QString("ответ").leftJustified(50, ' '));

        // The third judgement answered every loaded question: the test finished on its own.
        QCOMPARE(f.find<QLabel>("Label1_2")->text(), QString("2"));
        QVERIFY(f.windows->results());
        QVERIFY(f.windows->results()->isVisible());
        QCOMPARE(f.windows->results()->findChild<QLabel*>("Label7")->text(), QString("2"));
        QVERIFY(!f.find<QWidget>("Label5_60")->isVisible());
        QVERIFY(!f.find<QWidget>("Label13")->isVisible());
        QCOMPARE(f.find<QLabel>("Label10")->text(), QString("120"));
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
    }

    // A judged slot is drawn as the desktop draws a disabled control, on either fill it can have:
    // the selection colour while its question is still open, white once another is opened.
    void judged_slot_looks_answered() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({0, 1, 2}));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        const QColor disabled =
            QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
        QVERIFY(channel_distance(disabled, kDarkBlueRgb) > 64);
        auto* a1 = f.find<QLabel>("Label5_0");
        auto* a2 = f.find<QLabel>("Label5_1");
        const auto caption_colour = [&](QLabel* slot, const QColor& background) {
            const QImage shot = shot_of(&f.main());
            return strongest_ink(shot, slot->geometry().adjusted(1, 1, -1, -1), background);
        };
        const auto near = [](const QColor& seen, const QColor& wanted) {
            return channel_distance(seen, wanted) <= 24;
        };
        QVERIFY(near(caption_colour(a1, Qt::white), kDarkBlueRgb));

        f.click("Label5_0");
        f.click("otv_0");
        f.click("Command1");
        QVERIFY(!a1->isEnabled());
        QCOMPARE(fill(a1), kSelectionRgb);
        const QColor judged_open = caption_colour(a1, kSelectionRgb);
        QVERIFY2(near(judged_open, disabled), qPrintable(judged_open.name()));

        f.click("Label5_1");
        QCOMPARE(fill(a1), QColor(Qt::white));
        const QColor judged = caption_colour(a1, Qt::white);
        QVERIFY2(near(judged, disabled), qPrintable(judged.name()));
        QVERIFY(near(caption_colour(a2, kSelectionRgb), kDarkBlueRgb));
        // Clicks on a judged slot do nothing.
        f.click("Label5_0");
        QCOMPARE(fill(a2), kSelectionRgb);
    }

    // Every label-button caption, the spaced ones while they are up too, and every slot caption
    // stands whole on one line inside its one-pixel border; so do the fixed captions around them.
    void captions_stand_whole() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines(ct::test::slot_range(0, 69)));
        f.folder.write("tests/t.inc", "instructions");
        QStringList faults;
        const auto check = [&](const char* name, const QColor& background, int border,
                               int uncovered_twips = 0) {
            auto* label = f.find<QLabel>(name);
            QRect inside = label->geometry().adjusted(border, border, -border, -border);
            if (uncovered_twips) inside.setHeight(ct::layout::px(uncovered_twips));
            const QString fault = caption_fault(&f.main(), label, inside, background);
            if (!fault.isEmpty()) faults << fault;
        };
        const char* const buttons[] = {"Label6", "Label7", "Label12", "Label8"};
        f.during_pause = [&] {
            for (const char* b : buttons) check(b, kWindowGreyRgb, 1);
        };
        f.start();
        for (const char* b : buttons) check(b, kWindowGreyRgb, 1);
        f.select_test("t.txt");
        for (const char* b : buttons) f.click(b);  // "Выход" last: it closes the windows
        QCOMPARE(f.events.filter("pause").size(), 4);
        f.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main()));
        for (int i = 0; i < ct::kSlotCount; ++i)
            check(qPrintable(QString("Label5_%1").arg(i)), Qt::white, 1);
        for (const char* name : {"Label2", "Label3", "Label1_0", "Label1_1", "Label1_2"})
            check(name, kWindowGreyRgb, 0);
        check("Label13", kWindowGreyRgb, 0, 1890 - 1470);  // Label3 lies under its lowest part
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // The part B hint shows both its lines whole, with no scroll bar, and the wheel cannot move
    // them.
    void hint_shows_two_lines() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({60, 61}));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        f.click("Label5_60");
        auto* hint = f.find<QPlainTextEdit>("Text1_1");
        QVERIFY(hint->isVisible());
        const QColor base = hint->palette().color(QPalette::Base);
        const QRect inside = hint->geometry().adjusted(hint->frameWidth(), hint->frameWidth(),
                                                       -hint->frameWidth(), -hint->frameWidth());
        const QImage shot = shot_of(&f.main());
        const auto rows = ink_rows(shot, inside, base);
        QCOMPARE(int(rows.size()), 2);
        QVERIFY(rows.back().second < inside.bottom());
        const QRect second_line(inside.left(), rows.back().first, inside.width(),
                                rows.back().second - rows.back().first + 1);
        QVERIFY(ink(shot, second_line, base).width() >=
                free_ink_width("маленькими буквами и нажмите кнопку Проверить", hint->font()) - 1);
        // Where a scroll bar would stand there is nothing but the box's own colour, above and
        // below the two lines (a line may reach into that strip where the faces run wider).
        const int bar = hint->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QRect strip = inside.adjusted(inside.width() - bar, 0, 0, 0);
        QVERIFY(ink(shot, strip.adjusted(0, 0, 0, rows.front().first - 1 - strip.bottom()), base)
                    .isEmpty());
        QVERIFY(ink(shot, strip.adjusted(0, rows.back().second + 1 - strip.top(), 0, 0), base)
                    .isEmpty());

        const QPointF at = hint->viewport()->rect().center();
        QWheelEvent wheel(at, hint->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(hint->viewport(), &wheel);
        QCOMPARE(shot_of(&f.main()), shot);
    }

    void time_out_finishes_the_test() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({0}, "0"));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        f.main().state().seconds = std::to_string(1);  // one second before the time is up
        QTRY_VERIFY_WITH_TIMEOUT(
            f.events.contains("message Время закончилось! [Загрузить|Инструкция|Настройки|Выход]"),
            3000);
        QVERIFY(f.windows->results());
        QCOMPARE(f.find<QLabel>("Label10")->text(), QString("120"));
        QCOMPARE(f.find<QLabel>("Label11")->text(), QString("0"));
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
    }

    void exit_closes_every_window() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({0}));
        f.folder.write("tests/t.inc", "instructions");
        f.start();
        f.select_test("t.txt");
        f.click("Label7");
        f.click("Label12");
        f.click("Label13");  // hidden: nothing loaded, so no results yet
        QVERIFY(f.windows->instructions() && f.windows->settings());
        QSignalSpy ended(f.windows.get(), &WindowSet::all_closed);
        f.click("Label8");
        QCOMPARE(f.find<QLabel>("Label8")->text(), QString("До в с т р е ч и!"));
        QVERIFY(f.events.last().startsWith(
            "pause 500 [Загрузить|Инструкция|Настройки|До в с т р е ч и!]"));
        QVERIFY(ended.count() >= 1);
        QVERIFY(!f.main().isVisible());
        QTRY_VERIFY(!f.windows->instructions() && !f.windows->settings());
    }

    void program_runs_while_a_tool_window_is_open() {
        WindowsFixture f;
        f.folder.write_test("t.txt", ct::test::test_lines({0}));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        f.click("Label13");
        QVERIFY(f.windows->results());
        QSignalSpy ended(f.windows.get(), &WindowSet::all_closed);
        f.main().close();
        QTest::qWait(20);
        QCOMPARE(ended.count(), 0);
        f.windows->results()->close();
        QTRY_COMPARE(ended.count(), 1);
    }

    // Where the window laid out at the desktop's scale does not fit the screen's free area, all
    // of it shrinks by the one factor that fits both sides; where it fits, nothing changes.
    void window_shrinks_to_fit_the_screen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<double>("scale");
        const QSize outer = main_window_outer_size();
        QTest::newRow("100 %, 1024 x 768 less a taskbar") << QRect(0, 0, 1024, 728) << 1.0;
        QTest::newRow("exactly the window") << QRect(QPoint(0, 0), outer) << 1.0;
        // 150 % of 1024 x 768 is 683 x 512 logical pixels; the taskbar takes 27 of them.
        QTest::newRow("150 %, 1024 x 768") << QRect(0, 0, 683, 485) << 485.0 / outer.height();
        QTest::newRow("125 %, 1024 x 768") << QRect(0, 0, 819, 590) << 590.0 / outer.height();
        QTest::newRow("narrow, portrait") << QRect(0, 0, 400, 900) << 400.0 / outer.width();
        QTest::newRow("no screen") << QRect() << 1.0;
    }
    void window_shrinks_to_fit_the_screen() {
        QFETCH(QRect, available);
        QFETCH(double, scale);
        const QSize outer = main_window_outer_size();
        QCOMPARE(outer, QSize(ct::layout::px(9810), ct::layout::px(8910)));
        QCOMPARE(fitting_scale(outer, available), scale);
        const double fit = fitting_scale(outer, available);
        if (!available.isEmpty()) {
            QVERIFY(outer.width() * fit <= available.width() + 1e-9);
            QVERIFY(outer.height() * fit <= available.height() + 1e-9);
        }
    }
};

QTEST_MAIN(TestMainWindow)
#include "frmmaint_test.moc"
