#include <QApplication>

#include "frmmaint.h"
#include "window_set.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ctprep"));
    QApplication::setDesktopFileName(QStringLiteral("ctprep"));
    // The program ends when none of its four windows is open, tool windows included.
    QApplication::setQuitOnLastWindowClosed(false);
    WindowSet windows(ct::Workplace{});
    QObject::connect(&windows, &WindowSet::all_closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.main().show();
    return app.exec();
}
