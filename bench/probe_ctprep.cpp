// ctprep as its entry starts it, ending at the main window's first painted frame.
#include <QApplication>

#include "bench/probe.h"
#include "ui/frmmaint.h"
#include "ui/window_set.h"

using namespace ct::ui;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    WindowSet windows(ct::Workplace{});
    QObject::connect(&windows, &WindowSet::all_closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    report_first_paint(&windows.main());
    windows.main().show();
    return app.exec();
}
