// The toolkit's floor for start-up: an empty window of the main window's size.
#include <QApplication>
#include <QWidget>

#include "frmmaint_layout.h"
#include "probe.h"
#include "twips.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(twips::px(frmmaint_layout::kWidth), twips::px(frmmaint_layout::kHeight));
    report_first_paint(&window);
    window.show();
    return app.exec();
}
