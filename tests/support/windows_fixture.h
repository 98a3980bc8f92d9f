#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"
#include "ui/frmmaint.h"
#include "ui/window_set.h"

class QWidget;

namespace ct::test {

using ui::frmmaint;
using ui::WindowSet;

// The program's windows on a throw-away working folder, with the pause, the message box and the
// warning box recorded instead of waited for. Each pause and message entry of `events` carries
// the captions of the label-buttons when it happened, so the order "caption, message, pause,
// caption back" is one list.
struct WindowsFixture {
    // Starts the program on the folder as the test has filled it and shows its main window,
    // without running the event loop: nothing is painted yet.
    void show();
    // show(), then waits for the first frame and what follows it.
    void start();

    frmmaint& main() { return windows->main(); }
    template <typename T>
    T* find(const QString& name) {
        return windows->main().findChild<T*>(name);
    }
    // Selects `name` in the test list with a real click.
    void select_test(const QString& name);
    void click(const QString& object_name);

    ct::test::TempWorkplace folder;
    QStringList events;
    // Runs inside every pause, while the spaced caption is up.
    std::function<void()> during_pause;
    // Runs inside every message box of the windows, while it would be open.
    std::function<void()> during_message;
    std::unique_ptr<WindowSet> windows;
};

// The captions of the four label-buttons, joined by "|".
QString button_captions(frmmaint& main);

// Types text into a widget key by key, as a keyboard with any layout would (QTest::keyClicks
// takes ASCII only).
void type_text(QWidget* widget, const QString& text);

}  // namespace ct::test
