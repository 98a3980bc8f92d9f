// The toolkit's floor for start-up: an empty window of the main window's size.
#include <QApplication>
#include <QWidget>

#include "probe.h"
#include "twips.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(twips::px(9690), twips::px(8505));
    report_first_paint(&window);
    window.show();
    return app.exec();
}
