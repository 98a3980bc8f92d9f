#include <QApplication>

#include "core/file_name.h"
#include "core/start_place.h"
#include "ui/frmmaint.h"
#include "ui/journal.h"
#include "ui/qstr.h"
#include "ui/screen_fit.h"
#include "ui/student_name.h"
#include "ui/window_set.h"

using namespace ct::ui;

int main(int argc, char* argv[]) {
    const std::unique_ptr<QApplication> app = fitting_application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ctprep"));
    QApplication::setDesktopFileName(QStringLiteral("ctprep"));
    // The program ends when none of its four windows is open, tool windows included.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::vector<std::string> arguments = ct::program_arguments(argc, argv);
    // The working folder as it is named, "."; the user's own folder is the one that keeps the
    // journal's pending attempts too.
    const ct::StartPlace start = ct::choose_start_place(
        arguments, {".", ct::path_from_utf8(QApplication::applicationDirPath().toStdString()),
                    local_journal_data()});
    if (!start.problem.empty()) Platform::desktop().message(nullptr, qstr(start.problem));
    const ct::Workplace& place = start.place;
    // Off unless a teacher switched it on; then the student's name comes before everything.
    JournalStart journal =
        start_journal(arguments, place, local_journal_data(), Platform::desktop(),
                      [] { return ask_student_name(Platform::desktop()); });
    if (journal.quit) return 0;
    WindowSet windows(place);
    if (journal.journal) windows.main().record_attempts(&*journal.journal);
    QObject::connect(&windows, &WindowSet::all_closed, app.get(), &QApplication::quit,
                     Qt::QueuedConnection);
    windows.main().show();
    return app->exec();
}
