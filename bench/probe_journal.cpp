// ctprep with the journal on, as its entry starts it once the student has given a name, ending at
// the main window's first painted frame.
#include <QApplication>

#include "bench/probe.h"
#include "core/file_name.h"
#include "ui/frmmaint.h"
#include "ui/journal.h"
#include "ui/window_set.h"

using namespace ct::ui;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const ct::Workplace place;
    JournalStart journal = start_journal(ct::program_arguments(argc, argv), place,
                                         local_journal_data(), Platform::desktop(),
                                         [] { return std::optional<QString>(u"Иванова Анна"_qs); });
    if (!journal.journal) return 1;
    WindowSet windows(place);
    windows.main().record_attempts(&*journal.journal);
    report_first_paint(&windows.main());
    windows.main().show();
    return app.exec();
}
