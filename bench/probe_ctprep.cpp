// ctprep as its entry starts it, ending at the main window's first painted frame.
#include <QApplication>

#include "file_name.h"
#include "frmmaint.h"
#include "probe.h"
#include "screen_fit.h"
#include "start_place.h"
#include "window_set.h"

int main(int argc, char* argv[]) {
    const auto app = fitting_application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const ct::StartPlace start = ct::choose_start_place(
        {}, {".", ct::path_from_utf8(QApplication::applicationDirPath().toStdString()), {}});
    WindowSet windows(start.place);
    QObject::connect(&windows, &WindowSet::all_closed, app.get(), &QApplication::quit,
                     Qt::QueuedConnection);
    report_first_paint(&windows.main());
    windows.main().show();
    return app->exec();
}
