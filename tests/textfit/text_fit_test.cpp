// The measure of what fits against the main window itself: a text the measure calls whole is
// shown whole there, one it calls cut is cut.

#include "textfit/text_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "tests/support/fixtures.h"
#include "tests/support/windows_fixture.h"

using namespace ct::test;

namespace {

QString repeated(const QString& word, int characters) {
    QString text;
    while (text.size() + word.size() <= characters) text += word;
    return text;
}

// A test whose А1 has `text` and `option` as its question text and first option, and whose
// В1 has `answer` as its main answer, opened in the window at А1.
struct OpenQuestion {
    OpenQuestion(const QString& text, const QString& option, const QString& answer) {
        std::vector<std::string> lines(80);
        ct::test::Question a{"А1 ", text.toStdString(), {option.toStdString()}, "1"};
        lines[0] = ct::test::question_line(a);
        ct::test::Question b{"В1 ", "Вопрос", {}, answer.toStdString()};
        lines[60] = ct::test::question_line(b);
        lines[79] = "120";
        f.folder.write_test("t.txt", lines);
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        f.click("Label5_0");
    }
    WindowsFixture f;
};

// Whether a label shows all its text: the height it asks for at its width is within its own.
bool label_shows_all(QLabel* label) {
    return label->heightForWidth(label->width()) <= label->height();
}

}  // namespace

class TestTextFit : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void question_and_option_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("text_whole");
        QTest::addColumn<bool>("option_whole");
        QTest::newRow("short") << "Сколько будет 2 + 2?"
                               << "четыре" << true << true;
        QTest::newRow("a full field of small letters")
            << repeated("сила тока ", 494) << repeated("мало ", 50) << true << true;
        QTest::newRow("enumerated items")
            << "Какие величины векторные? 1) масса 2) скорость 3) сила 4) время 5) путь 6) "
               "ускорение"
            << "1, 2 и 3" << true << true;
        QTest::newRow("a full field of wide capitals")
            << repeated("ЖШЩМ ", 494) << repeated("ЖШЩМЮ ", 50) << false << false;
    }
    void question_and_option() {
        QFETCH(QString, text);
        QFETCH(QString, option);
        QFETCH(bool, text_whole);
        QFETCH(bool, option_whole);
        OpenQuestion q(text, option, "ответ");
        auto* vopros = q.f.find<QLabel>("vopros");
        auto* otv = q.f.find<QLabel>("otv_0");
        const ct::textfit::Fit text_fit = ct::textfit::question_text(vopros->text());
        const ct::textfit::Fit option_fit = ct::textfit::option(0, otv->text());
        QCOMPARE(text_fit.whole(), text_whole);
        QCOMPARE(option_fit.whole(), option_whole);
        QCOMPARE(label_shows_all(vopros), text_whole);
        QCOMPARE(label_shows_all(otv), option_whole);
    }

    // Word by word up to the edge of each box: the measure turns from whole to cut at the very
    // word where the window starts to cut.
    void the_edge_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("word");
        QTest::newRow("vopros") << "vopros"
                                << "ЖШЩМ ";
        QTest::newRow("otv_0") << "otv_0"
                               << "ЖШЩМЮ ";
        QTest::newRow("otv_2, the narrow one") << "otv_2"
                                               << "ЖШЩМЮ ";
        QTest::newRow("Text1_0") << "Text1_0"
                                 << "Ж";
        QTest::newRow("Text1_0, narrow letters") << "Text1_0"
                                                 << "и ";
    }
    void the_edge() {
        QFETCH(QString, box);
        QFETCH(QString, word);
        OpenQuestion q("?", "?", "ответ");
        const int limit = box == "vopros" ? 494 : 50;
        bool turned = false;
        for (QString text = word; text.size() <= limit && !turned; text += word) {
            ct::textfit::Fit fit;
            bool shown_whole = false;
            if (box == "Text1_0") {
                // The main answer as the window shows it after a wrong one; the cursor then
                // goes to its last letter, and the entry scrolls when that is out of sight.
                auto* entry = q.f.find<QLineEdit>(box);
                entry->show();
                entry->setText(text.leftJustified(50, ' '));
                entry->setCursorPosition(0);
                const QImage from_the_start = entry->grab().toImage();
                entry->setCursorPosition(text.size());
                shown_whole = entry->grab().toImage() == from_the_start;
                fit = ct::textfit::entry_answer(entry->text());
            } else {
                auto* label = q.f.find<QLabel>(box);
                label->setText(text);
                shown_whole = label_shows_all(label);
                fit = box == "vopros" ? ct::textfit::question_text(text)
                                      : ct::textfit::option(box.back().digitValue(), text);
            }
            QVERIFY2(fit.whole() == shown_whole, qPrintable(QString::number(text.size())));
            turned = !fit.whole();
        }
        QVERIFY2(turned, "the text never reaches the edge");
    }

    // A wrong answer puts the main answer into the entry: it is seen from its first letter,
    // and to its last one when the measure says so.
    void main_answer_after_a_wrong_answer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << "юрий долгорукий" << true;
        QTest::newRow("long") << "константинопольский патриарх фотий великий" << false;
    }
    void main_answer_after_a_wrong_answer() {
        QFETCH(QString, answer);
        QFETCH(bool, whole);
        OpenQuestion q("?", "?", answer);
        q.f.click("Label5_60");
        q.f.click("Command1");
        auto* entry = q.f.find<QLineEdit>("Text1_0");
        QCOMPARE(entry->text(), answer.leftJustified(50, ' '));
        QCOMPARE(entry->cursorPosition(), 0);
        entry->clearFocus();
        const QImage as_shown = entry->grab().toImage();
        entry->setCursorPosition(answer.size());
        QCOMPARE(entry->grab().toImage() == as_shown, whole);
        QCOMPARE(ct::textfit::entry_answer(answer).whole(), whole);
    }
};

QTEST_MAIN(TestTextFit)
#include "text_fit_test.moc"
