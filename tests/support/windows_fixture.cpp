#include "tests/support/windows_fixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include "ui/file_list.h"

#include "ui/frmmaint.h"

namespace ct::test {

QString button_captions(frmmaint& main) {
    QStringList captions;
    for (const char* name : {"Label6", "Label7", "Label12", "Label8"})
        captions << main.findChild<QLabel*>(name)->text();
    return captions.join('|');
}

void WindowsFixture::show() {
    ui::Platform platform{
        [this](int ms) {
            events << QStringLiteral("pause %1 [%2]").arg(ms).arg(button_captions(main()));
            if (during_pause) during_pause();
        },
        [this](QWidget*, const QString& text) {
            events << QStringLiteral("message %1 [%2]").arg(text, button_captions(main()));
            if (during_message) during_message();
        },
        [this](QWidget*, const QString& text) { events << "warn " + text; },
    };
    windows = std::make_unique<WindowSet>(folder.place(), platform);
    main().show();
}

void WindowsFixture::start() {
    show();
    // Until the first frame is on screen and what follows it has run, as a user first sees the
    // window: the controls hidden at start-up are built right after that frame.
    QSignalSpy painted(&main(), &frmmaint::first_painted);
    QVERIFY(QTest::qWaitForWindowExposed(&main()));
    QVERIFY(!painted.isEmpty() || painted.wait());
}

void WindowsFixture::select_test(const QString& name) {
    auto* list = find<QListWidget>("File1");
    const auto items = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
}

void WindowsFixture::click(const QString& object_name) {
    auto* w = main().findChild<QWidget*>(object_name);
    QVERIFY2(w, qPrintable(object_name));
    QTest::mouseClick(w, Qt::LeftButton);
}

void type_text(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), {});
}

}  // namespace ct::test
