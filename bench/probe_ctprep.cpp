// ctprep as its entry starts it, ending at the main window's first painted frame.
#include <QApplication>

#include "bench/probe.h"
#include "core/file_name.h"
#include "core/start_place.h"
#include "ui/frmmaint.h"
#include "ui/screen_fit.h"
#include "ui/window_set.h"

using namespace ct::ui;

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
