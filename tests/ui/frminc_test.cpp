#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "ui/fonts.h"
#include "ui/frminc.h"
#include "ui/pixel_rect.h"
#include "ui/platform.h"

using namespace ct::ui;

class TestFrminc : public QObject {
    Q_OBJECT

    std::unique_ptr<frminc> m_window;

    QPlainTextEdit* box(const QString& name) {
        auto* b = m_window->findChild<QPlainTextEdit*>(name);
        if (!b) qFatal("no text box %s", qPrintable(name));
        return b;
    }

  private Q_SLOTS:
    // The program's own font, as the program sets it, not the machine's default.
    void initTestCase() { use_program_font(); }
    void init() {
        m_window = std::make_unique<frminc>();
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void window_frame() {
        QCOMPARE(m_window->windowTitle(), u"Инструкция"_qs);
        QVERIFY(m_window->windowFlags().testFlag(Qt::Tool));
        QVERIFY(m_window->testAttribute(Qt::WA_DeleteOnClose));
        const QSize client(ct::layout::px(5385), ct::layout::px(5040));
        QCOMPARE(m_window->minimumSize(), client);
        QCOMPARE(m_window->maximumSize(), client);
        QCOMPARE(m_window->palette().color(QPalette::Window), QColor(224, 224, 224));
    }

    void boxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("where");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<Qt::Alignment>("alignment");
        QTest::addColumn<Qt::ScrollBarPolicy>("scroll_bar");
        QTest::newRow("Text1") << u"Text1"_qs << pixel_rect(105, 105, 5160, 3165)
                               << QColor(Qt::white) << Qt::Alignment(Qt::AlignLeft)
                               << Qt::ScrollBarAlwaysOn;
        QTest::newRow("Text3") << u"Text3"_qs << pixel_rect(105, 3255, 5160, 855)
                               << QColor(192, 192, 192) << Qt::Alignment(Qt::AlignHCenter)
                               << Qt::ScrollBarAlwaysOff;
        QTest::newRow("Text2") << u"Text2"_qs << pixel_rect(105, 4095, 5160, 750)
                               << QColor(192, 192, 192) << Qt::Alignment(Qt::AlignHCenter)
                               << Qt::ScrollBarAlwaysOff;
    }
    // Every box is read-only to the user but lets text be selected and copied.
    void boxes() {
        QFETCH(QString, name);
        QFETCH(QRect, where);
        QFETCH(QColor, background);
        QFETCH(Qt::Alignment, alignment);
        QFETCH(Qt::ScrollBarPolicy, scroll_bar);
        auto* b = box(name);
        QCOMPARE(b->geometry(), where);
        QCOMPARE(b->palette().color(QPalette::Base), background);
        QCOMPARE(b->document()->defaultTextOption().alignment(), alignment);
        QCOMPARE(b->verticalScrollBarPolicy(), scroll_bar);
        QCOMPARE(b->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(b->isReadOnly());
        QVERIFY(b->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        const QString before = b->toPlainText();
        b->setFocus();
        QTest::keyClicks(b, "typed");
        QTest::keyClick(b, Qt::Key_Backspace);
        QCOMPARE(b->toPlainText(), before);
    }

    void fixed_texts() {
        const QString note = box(u"Text3"_qs)->toPlainText();
        QVERIFY(
            note.startsWith(u"Все задания созданы на основе тестов централизованного тестирования. "
                            u"Новые тесты и skin'ы будут появляться на сайте "_qs));
        QVERIFY(note.endsWith('\n'));
        const QString credits = box(u"Text2"_qs)->toPlainText();
        QCOMPARE(credits.split('\n').size(), 3);
        QVERIFY(credits.contains(u"ctprep"_qs));
        QVERIFY(credits.contains(u"2026"_qs));
        // We have no web site, so neither text may point the user at one.
        for (const QString& text : {note, credits})
            for (const char* address : {"http", "www", ".ru", ".com", ".org", "@"})
                QVERIFY2(!text.contains(QLatin1String(address)), qPrintable(text));
    }

    // The grey boxes have no scroll bar, so their last line must be inside the box.
    void fixed_texts_fit_their_boxes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Text3") << u"Text3"_qs;
        QTest::newRow("Text2") << u"Text2"_qs;
    }
    void fixed_texts_fit_their_boxes() {
        QFETCH(QString, name);
        auto* b = box(name);
        QTextCursor end(b->document());
        end.movePosition(QTextCursor::End);
        if (b->toPlainText().endsWith('\n')) end.movePosition(QTextCursor::PreviousCharacter);
        QVERIFY(b->cursorRect(end).bottom() < b->viewport()->height());
    }

    void set_text_replaces_instructions_only() {
        const QString note = box(u"Text3"_qs)->toPlainText();
        const QString credits = box(u"Text2"_qs)->toPlainText();
        auto* text = box(u"Text1"_qs);
        const QString long_text =
            QString(u"Задание из пяти строк, слитых в один абзац. "_qs).repeated(60);
        m_window->set_text(long_text);
        QCOMPARE(text->toPlainText(), long_text);
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0);

        m_window->set_text(u"abcdef"_qs);
        QCOMPARE(text->toPlainText(), u"abcdef"_qs);
        m_window->set_text(QString());
        QCOMPARE(text->toPlainText(), QString());
        QCOMPARE(box(u"Text3"_qs)->toPlainText(), note);
        QCOMPARE(box(u"Text2"_qs)->toPlainText(), credits);
    }

    void closing_destroys() {
        QPointer<frminc> window = m_window.release();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

QTEST_MAIN(TestFrminc)
#include "frminc_test.moc"
