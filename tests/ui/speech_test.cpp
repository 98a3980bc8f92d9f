// What a screen reader is given beyond the controls' own texts: names, roles, states, the
// announcements of the notification, and the order Tab takes.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "core/settings.h"

#include "tests/support/fixtures.h"
#include "tests/support/windows_fixture.h"
#include "ui/click_label.h"
#include "ui/frminc.h"
#include "ui/frmmaint.h"
#include "ui/frmopttest.h"
#include "ui/frmres.h"
#include "ui/line_edit_accessible.h"
#include "ui/speech.h"
#include "ui/spoken_count.h"

using namespace ct::test;
using namespace ct::ui;

namespace {

// Every announcement of a window's announcer, in order.
struct Listening {
    explicit Listening(QWidget* window) {
        QObject::connect(window->findChild<Announcer*>(), &Announcer::said,
                         [this](const QString& text) { said << text; });
    }
    QStringList said;
};

QAccessibleInterface* reader(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// The program on tests/t.txt with slots `named` (options "один"…"четыре", key 1, part B's
// answer "ответ"), the test loaded.
std::unique_ptr<WindowsFixture> loaded(const std::vector<int>& named) {
    auto f = std::make_unique<WindowsFixture>();
    f->folder.write_test("t.txt", ct::test::test_lines(named));
    f->start();
    f->select_test("t.txt");
    f->click("Label6");
    return f;
}

}  // namespace

class TestSpeech : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Options are check boxes named by their text alone, checked while chosen; an empty one is
    // not on show for the reader.
    void options_are_check_boxes() {
        auto f = loaded({0, 1});
        f->click("Label5_0");
        const QStringList texts{"один", "два", "три", "четыре"};
        for (int n = 0; n < 6; ++n) {
            QAccessibleInterface* option = reader(f->find<QWidget>(QString("otv_%1").arg(n)));
            QCOMPARE(option->role(), QAccessible::CheckBox);
            QVERIFY(option->state().checkable && !option->state().checked);
            QCOMPARE(option->state().invisible, n >= texts.size());
            if (n < texts.size()) QCOMPARE(option->text(QAccessible::Name), texts[n]);
            QCOMPARE(option->text(QAccessible::Description),
                     QString("Вариант %1, не выбран").arg(n + 1));
        }
        QAccessibleInterface* first = reader(f->find<QWidget>("otv_0"));
        f->click("otv_0");
        QVERIFY(first->state().checked);
        QCOMPARE(first->text(QAccessible::Description), QString("Вариант 1, выбран"));
        QCOMPARE(first->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::toggleAction()});
        f->click("Command1");
        QVERIFY(!first->state().checked);
        QCOMPARE(first->text(QAccessible::Description), QString("Вариант 1, верный"));
        // The slots and label-buttons stay buttons.
        QCOMPARE(reader(f->find<QWidget>("Label5_1"))->role(), QAccessible::Button);
        QCOMPARE(reader(f->find<QWidget>("Label6"))->role(), QAccessible::Button);
    }

    // The open question is read with its slot and the part's hint, which never names the key:
    // part A on the question itself, where the focus goes; part B on the entry, where it goes.
    void question_read_with_slot_and_hint() {
        auto f = loaded({0, 60});
        auto* question = f->find<QLabel>("vopros");
        QCOMPARE(reader(question)->text(QAccessible::Name), QString());
        f->click("Label5_0");
        QCOMPARE(reader(question)->text(QAccessible::Name),
                 QString("Вопрос А1. Вопрос 1. Выберите вариант (варианты) ответа и нажмите "
                         "кнопку Проверить."));
        QCOMPARE(reader(question)->role(), QAccessible::StaticText);
        QVERIFY(reader(question)->state().focusable);
        f->click("Label5_60");
        const QString entry = reader(f->find<QWidget>("Text1_0"))->text(QAccessible::Description);
        QVERIFY2(entry.startsWith("Вопрос В1. Вопрос 61. Введите ваш вариант ответа") &&
                     entry.contains("маленькими буквами"),
                 qPrintable(entry));
        QVERIFY(reader(question)->text(QAccessible::Name).startsWith("Вопрос В1. Вопрос 61. "));
    }

    // After a mouse event as after a key: one announcement says what the event changed.
    void announcements_data() {
        QTest::addColumn<std::vector<int>>("named");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("said");
        const std::vector<int> two{0, 60};
        QTest::newRow("an option chosen and dropped")
            << two << QStringList{"Label5_0", "otv_1", "otv_1"}
            << QStringList{"Вариант 2, выбран", "Вариант 2, не выбран"};
        QTest::newRow("right") << two << QStringList{"Label5_0", "otv_0", "Command1"}
                               << QStringList{"Вариант 1, выбран",
                                              "Верно. Верных ответов: 1, неверных ответов: 0."};
        QTest::newRow("wrong in part A: the key's options as now shown")
            << two << QStringList{"Label5_0", "Command1"}
            << QStringList{
                   "Неверно, верный вариант 1: один. Верных ответов: 0, неверных ответов: 1."};
        QTest::newRow("wrong in part B: the answer as the entry now shows it")
            << two << QStringList{"Label5_60", "Command1"}
            << QStringList{"Неверно, верный ответ: ответ. Верных ответов: 0, неверных ответов: 1."};
        QTest::newRow("the last answer: the results window speaks for itself")
            << std::vector<int>{0} << QStringList{"Label5_0", "otv_0", "Command1"}
            << QStringList{"Вариант 1, выбран"};
        QTest::newRow("opening a slot and loading say nothing more")
            << two << QStringList{"Label5_0", "Label6"} << QStringList{};
    }
    void announcements() {
        QFETCH(std::vector<int>, named);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, said);
        auto f = loaded(named);
        Listening heard(&f->main());
        for (const QString& name : clicks) f->click(name);
        // A mouse leaves the focus where the toolkit puts it; what is said after a judgement
        // may name it.
        for (QString& line : heard.said) line = line.section(QStringLiteral(" Дальше: "), 0, 0);
        QCOMPARE(heard.said, said);
    }

    // The last five minutes and the last minute are each announced once, as the countdown
    // crosses into them; a new run's countdown announces them again.
    void time_warnings() {
        QWidget window;
        ct::RunState s;
        std::array<ClickLabel*, ct::kOptionCount> options{};
        for (auto& o : options) o = new ClickLabel(&window);
        Speech speech(&window, s,
                      SpeechControls{new QLabel(&window), new QLabel(&window), options,
                                     new QLineEdit(&window), new QPlainTextEdit(&window)});
        Listening heard(&window);
        s.timer_on = true;
        const struct {
            const char* minutes;
            const char* seconds;
            const char* said;
        } steps[] = {{"60", "0", ""},
                     {"5", "1", ""},
                     {"5", "0", "Осталось 5 минут."},
                     {"4", "59", ""},
                     {"1", "1", ""},
                     {"1", "0", "Осталась последняя минута."},
                     {"0", "59", ""},
                     {"0", "1", ""},
                     {"45", "0", ""},
                     {"0", "30", "Осталась последняя минута."}};
        for (const auto& step : steps) {
            heard.said.clear();
            s.minutes = step.minutes;
            s.seconds = step.seconds;
            speech.after_event();
            QCOMPARE(heard.said.join("|"), QString::fromUtf8(step.said));
        }
        // A stopped countdown warns of nothing.
        heard.said.clear();
        s.timer_on = false;
        s.minutes = "60";
        speech.after_event();
        s.minutes = "0";
        speech.after_event();
        QCOMPARE(heard.said, QStringList{});
    }

    // Each run is warned once of its last five minutes and its last minute, whatever its
    // length and whatever ran before: each step is (countdown running, seconds left, said).
    void time_warnings_each_run_data() {
        QTest::addColumn<QList<int>>("steps");  // running, left, running, left, ...
        QTest::addColumn<QStringList>("said");  // one a step, "" for nothing
        const QString five = "Осталось 5 минут.";
        const QString last = "Осталась последняя минута.";
        QTest::newRow("a one-minute test first")
            << QList<int>{1, 60, 1, 59, 1, 58, 1, 1} << QStringList{"", last, "", ""};
        QTest::newRow("a five-minute test")
            << QList<int>{1, 300, 1, 299, 1, 61, 1, 60} << QStringList{"", five, "", last};
        QTest::newRow("a three-minute test has no five minutes")
            << QList<int>{1, 180, 1, 179, 1, 60} << QStringList{"", "", last};
        QTest::newRow("a long test, then a one-minute test loaded while it runs")
            << QList<int>{1, 7200, 1, 30, 1, 60, 1, 59} << QStringList{"", last, "", last};
        QTest::newRow("a finished test, then the same test again")
            << QList<int>{1, 60, 1, 59, 0, 7200, 1, 60, 1, 59}
            << QStringList{"", last, "", "", last};
        QTest::newRow("the time-out and the ticks under its box")
            << QList<int>{1, 60, 1, 59, 1, 0, 1, -1, 0, 7200} << QStringList{"", last, "", "", ""};
    }
    void time_warnings_each_run() {
        QFETCH(QList<int>, steps);
        QFETCH(QStringList, said);
        TimeWarnings warnings;
        QStringList heard;
        for (int i = 0; i + 1 < steps.size(); i += 2)
            heard << warnings.next(steps[i], steps[i + 1]);
        QCOMPARE(heard, said);
    }

    void time_left_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("said");
        QTest::newRow("one") << "1"
                             << "1"
                             << "Осталось времени: 1 минута 1 секунда.";
        QTest::newRow("few") << "2"
                             << "22"
                             << "Осталось времени: 2 минуты 22 секунды.";
        QTest::newRow("teens") << "11"
                               << "14"
                               << "Осталось времени: 11 минут 14 секунд.";
        QTest::newRow("twenty-one") << "21"
                                    << "5"
                                    << "Осталось времени: 21 минута 5 секунд.";
        QTest::newRow("none") << "0"
                              << "0"
                              << "Осталось времени: 0 минут 0 секунд.";
        QTest::newRow("a hostile time line") << "1e300"
                                             << "x"
                                             << "Осталось времени: 16666666 минут 40 секунд.";
        QTest::newRow("below zero") << "-3"
                                    << "0"
                                    << "Осталось времени: 0 минут 0 секунд.";
    }
    void time_left() {
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(QString, said);
        ct::RunState s;
        s.timer_on = true;
        s.minutes = minutes.toStdString();
        s.seconds = seconds.toStdString();
        QCOMPARE(Speech::time_left(s), said);
    }

    // With no test running the time is no news: finishing leaves 120 minutes that count nothing.
    void time_key_without_a_run_data() {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<bool>("finish_visible");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("said");
        QTest::newRow("before any test")
            << 0 << false << "0"
            << "Тестирование не идёт: выберите тест и нажмите «Загрузить».";
        QTest::newRow("after a finish") << 14 << false << "1"
                                        << "Тестирование закончено. Набрано 1 балл.";
        QTest::newRow("after a finish, fractional points")
            << 14 << false << "2.5"
            << "Тестирование закончено. Набрано 2.5 балла.";
    }
    void time_key_without_a_run() {
        QFETCH(int, loaded);
        QFETCH(bool, finish_visible);
        QFETCH(QString, correct);
        QFETCH(QString, said);
        ct::RunState s;
        s.minutes = "120";
        s.seconds = "37";
        s.loaded = loaded;
        s.finish_visible = finish_visible;
        s.correct = correct.toStdString();
        QCOMPARE(Speech::time_left(s), said);
    }

    // Spoken numbers agree with their nouns; the shown texts are left as they are.
    void spoken_counts_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("seconds");
        const struct {
            const char* number;
            const char* points;
            const char* seconds;
        } rows[] = {{"0", "0 баллов", "0 секунд"},       {"1", "1 балл", "1 секунда"},
                    {"2", "2 балла", "2 секунды"},       {"4", "4 балла", "4 секунды"},
                    {"5", "5 баллов", "5 секунд"},       {"11", "11 баллов", "11 секунд"},
                    {"12", "12 баллов", "12 секунд"},    {"14", "14 баллов", "14 секунд"},
                    {"21", "21 балл", "21 секунда"},     {"24", "24 балла", "24 секунды"},
                    {"111", "111 баллов", "111 секунд"}, {"101", "101 балл", "101 секунда"},
                    {"-1", "-1 балл", "-1 секунда"},     {"1.5", "1.5 балла", "1.5 секунды"},
                    {"x", "x баллов", "x секунд"}};
        for (const auto& row : rows)
            QTest::newRow(row.number)
                << QString::fromUtf8(row.number) << QString::fromUtf8(row.points)
                << QString::fromUtf8(row.seconds);
    }
    void spoken_counts() {
        QFETCH(QString, number);
        QFETCH(QString, points);
        QFETCH(QString, seconds);
        QCOMPARE(counted(number, kPointsNoun), points);
        QCOMPARE(counted(number, kSecondsNoun), seconds);
    }

    // A wrong answer names the right options by number and text, with one mark between them and
    // one at the end, whatever marks the options' own texts end in.
    void verdict_names_the_right_options_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("green");
        QTest::addColumn<QString>("said");
        const QStringList weather{
            "Пойдёт дождь, будет прохладно.", "Два", "Когда вернёмся домой.", "Четыре;", "", ""};
        QTest::newRow("one") << weather << "1"
                             << "Неверно, верный вариант 1: Пойдёт дождь, будет прохладно.";
        QTest::newRow("two") << weather << "13"
                             << "Неверно, верные варианты 1 и 3: Пойдёт дождь, будет прохладно; "
                                "Когда вернёмся домой.";
        QTest::newRow("three") << weather << "234"
                               << "Неверно, верные варианты 2, 3 и 4: Два; Когда вернёмся домой; "
                                  "Четыре.";
        QTest::newRow("a question mark stays")
            << QStringList{"Верно ли?", "", "", "", "", ""} << "1"
            << "Неверно, верный вариант 1: Верно ли?";
    }
    void verdict_names_the_right_options() {
        QFETCH(QStringList, options);
        QFETCH(QString, green);
        QFETCH(QString, said);
        ct::RunState s;
        s.view.options_visible = true;
        for (int n = 0; n < ct::kOptionCount; ++n) {
            s.view.options[n] = options[n].toStdString();
            s.view.option_background[n] =
                green.contains(QString::number(n + 1)) ? ct::kGreen : ct::kWhite;
        }
        s.wrong = "1";
        QCOMPARE(Speech::verdict(s, false), said + " Верных ответов: 0, неверных ответов: 1.");
        // Part B's answer as the entry shows it, without a doubled mark.
        s.view.options_visible = false;
        s.view.entry = "домой.";
        QCOMPARE(Speech::verdict(s, false),
                 QString("Неверно, верный ответ: домой. Верных ответов: 0, неверных ответов: 1."));
    }

    // A question with a picture says so on opening, with the teacher's words where there are.
    void question_names_its_picture_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("said");
        QTest::newRow("words") << true << "Треугольник ABC, угол C прямой"
                               << "Вопрос А1. Найдите угол. Рисунок: Треугольник ABC, угол C "
                                  "прямой.";
        QTest::newRow("no words") << true << ""
                                  << "Вопрос А1. Найдите угол. К вопросу есть рисунок.";
        QTest::newRow("no picture") << false << "Треугольник"
                                    << "Вопрос А1. Найдите угол.";
    }
    void question_names_its_picture() {
        QFETCH(bool, shown);
        QFETCH(QString, words);
        QFETCH(QString, said);
        ct::RunState s;
        s.current = 0;
        s.view.options_visible = true;
        s.view.text = "Найдите угол";
        s.view.image_visible = shown;
        s.view.picture = "/tests/ris.png";
        s.view.picture_text = words.toStdString();
        QCOMPARE(Speech::question_name(s), said);
    }

    // The documented key says the time and which slots wait for an answer; the window looks
    // the same before and after.
    void time_key() {
        auto f = loaded({0, 1, 60});
        f->click("Label5_1");
        f->click("Command1");
        f->main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f->main()));
        const QImage before = f->main().grab().toImage();
        Listening heard(&f->main());
        QTest::keyClick(&f->main(), Speech::kTimeKey);
        QCOMPARE(heard.said.size(), 1);
        QVERIFY2(heard.said[0].startsWith("Осталось времени: ") &&
                     heard.said[0].endsWith(" Отвечено 1 из 3. Без ответа: А1, В1."),
                 qPrintable(heard.said[0]));
        QCOMPARE(f->main().grab().toImage(), before);
        auto* announcer = f->main().findChild<Announcer*>();
        QVERIFY(announcer->geometry().isEmpty());
        QCOMPARE(reader(announcer)->role(), QAccessible::Notification);
    }

    // The results window opens on "Закрыть", which carries the points; Tab leads on to the
    // graph's summary in words.
    void results_read_points_and_graph() {
        frmres window;
        window.show_results({1, 2}, QStringLiteral("2"));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* close = window.findChild<QPushButton*>("Command1");
        QCOMPARE(QApplication::focusWidget(), close);
        QCOMPARE(reader(close)->text(QAccessible::Description), QString("Набрано 2 балла"));
        QTest::keyClick(close, Qt::Key_Tab);
        QWidget* graph = window.findChild<QWidget*>("Shape1");
        QCOMPARE(QApplication::focusWidget(), graph);
        QCOMPARE(reader(graph)->text(QAccessible::Description),
                 QString("Разница верных и неверных ответов после каждых пяти вопросов: 1, 2"));
        QTest::keyClick(graph, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), close);
    }

    // Each window is a frame or a dialog named by its title, so that a reader's "speak window
    // title" has one; Esc leaves the instructions and the results, whose mouse user has the
    // title bar's cross.
    void windows_named_by_title_and_esc_leaves() {
        auto f = loaded({0});
        f->click("Label7");
        f->click("Label12");
        f->click("Label13");
        const struct {
            QWidget* window;
            QAccessible::Role role;
            const char* title;
            bool esc_closes;
        } windows[] = {
            {&f->main(), QAccessible::Window, "Подготовка к централизованному тестированию", false},
            {f->windows->settings(), QAccessible::Dialog, "Настройки Тестирования", false},
            {f->windows->instructions(), QAccessible::Dialog, "Инструкция", true},
            {f->windows->results(), QAccessible::Dialog, "Результаты тестирования", true},
        };
        for (const auto& w : windows) {
            QVERIFY2(w.window, w.title);
            QCOMPARE(reader(w.window)->role(), w.role);
            QCOMPARE(reader(w.window)->text(QAccessible::Name), QString::fromUtf8(w.title));
        }
        for (const auto& w : windows) {
            const QPointer<QWidget> window = w.window;
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : window.data(),
                Qt::Key_Escape);
            QTRY_COMPARE(window.isNull() || !window->isVisible(), w.esc_closes);
        }
    }

    // Entering a file list, a reader hears the chosen item, or else what stands for none: the
    // file name without its ending, as each item is read too. The list shows what it showed.
    void lists_name_their_choice() {
        auto f = std::make_unique<WindowsFixture>();
        f->folder.write_test("matematika.txt", ct::test::test_lines({0}));
        f->folder.write_test("fizika.txt", ct::test::test_lines({0}));
        f->folder.write("testback/nebo.jpg", "");
        f->folder.write("testback/volny.jpg", "");
        f->folder.write("testback/Tfon.ini", "volny.jpg\r\n");
        f->start();
        auto* tests = f->find<QListWidget>("File1");
        QCOMPARE(reader(tests)->text(QAccessible::Description), QString("Тест не выбран"));
        QCOMPARE(tests->item(1)->text(), QString("matematika.txt"));
        QCOMPARE(tests->item(1)->data(Qt::AccessibleTextRole).toString(), QString("matematika"));
        f->select_test("matematika.txt");
        QCOMPARE(reader(tests)->text(QAccessible::Description), QString("Выбран: matematika"));
        f->click("Label12");
        auto* backgrounds = f->windows->settings()->findChild<QListWidget*>("File1");
        QCOMPARE(reader(backgrounds)->text(QAccessible::Description), QString("Сейчас: volny"));
        QVERIFY(backgrounds->selectedItems().isEmpty());
    }

    // A refusal shown in words is said: changing the time while a test runs.
    void settings_refusal_said() {
        auto f = loaded({0});
        f->click("Label12");
        frmopttest* settings = f->windows->settings();
        Listening heard(settings);
        QTest::mouseClick(settings->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(heard.said, QStringList{QString::fromUtf8(ct::kNoTimeChangeWhileRunning)});
    }

    // A one-line entry's text is one run for the reader, so it is read whole; the rest of the
    // text interface follows the entry.
    void entries_read_whole() {
        install_line_edit_accessibility();
        QLineEdit edit(QStringLiteral("120"));
        QAccessibleTextInterface* text = reader(&edit)->textInterface();
        QVERIFY(text);
        int start = -1;
        int end = -1;
        for (int offset : {0, 2, 3}) {
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, 3));
        }
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), QString("120"));
        // A word or sentence asked for from the ends returns; the toolkit's own walk never did.
        for (const auto type : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            for (int offset : {-1, 3})
                QCOMPARE(text->textAtOffset(offset, type, &start, &end), QString("120"));
        }
        QCOMPARE(reader(&edit)->text(QAccessible::Value), QString("120"));
        reader(&edit)->editableTextInterface()->insertText(3, QStringLiteral("5"));
        QCOMPARE(edit.text(), QString("1205"));
        edit.setSelection(1, 2);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        // Each character has its place on screen, left to right inside the entry, as flat
        // review needs.
        edit.resize(200, 30);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const QRect shown(edit.mapToGlobal(QPoint(0, 0)), edit.size());
        QRect previous;
        for (int offset = 0; offset < 4; ++offset) {
            const QRect place = text->characterRect(offset);
            QVERIFY2(shown.contains(place),
                     qPrintable(QStringLiteral("%1: %2,%3 %4×%5 in %6,%7 %8×%9")
                                    .arg(offset)
                                    .arg(place.x())
                                    .arg(place.y())
                                    .arg(place.width())
                                    .arg(place.height())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())));
            QVERIFY(place.left() >= previous.right());
            previous = place;
        }
        QCOMPARE(text->characterRect(4), QRect());
        edit.setEchoMode(QLineEdit::Password);
        QCOMPARE(text->text(0, 4), QString(4, QChar(0x2022)));
        edit.clear();
        QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QString());
        edit.setReadOnly(true);
        QVERIFY(!reader(&edit)->editableTextInterface());
    }
};

QTEST_MAIN(TestSpeech)
#include "speech_test.moc"
