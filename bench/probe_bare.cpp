// The toolkit's floor for start-up: an empty window of the main window's size.
#include <QApplication>
#include <QWidget>

#include "bench/probe.h"
#include "layout/twips.h"
#include "ui/frmmaint_layout.h"

using namespace ct::ui;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(ct::layout::px(ct::layout::frmmaint::kWidth),
                  ct::layout::px(ct::layout::frmmaint::kHeight));
    report_first_paint(&window);
    window.show();
    return app.exec();
}
