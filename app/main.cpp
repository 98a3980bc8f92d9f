#include <QApplication>

#include "core/file_name.h"
#include "ui/frmmaint.h"
#include "ui/journal.h"
#include "ui/student_name.h"
#include "ui/window_set.h"

using namespace ct::ui;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ctprep"));
    QApplication::setDesktopFileName(QStringLiteral("ctprep"));
    // The program ends when none of its four windows is open, tool windows included.
    QApplication::setQuitOnLastWindowClosed(false);
    const ct::Workplace place;
    // Off unless a teacher switched it on; then the student's name comes before everything.
    JournalStart journal =
        start_journal(ct::program_arguments(argc, argv), place, local_journal_data(),
                      Platform::desktop(), [] { return ask_student_name(Platform::desktop()); });
    if (journal.quit) return 0;
    WindowSet windows(place);
    if (journal.journal) windows.main().record_attempts(&*journal.journal);
    QObject::connect(&windows, &WindowSet::all_closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    windows.main().show();
    return app.exec();
}
