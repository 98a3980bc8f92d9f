// The floor of what the main window must show at its first frame: the background picture that
// Tfon.ini names, drawn the same way, and one caption in the windows' face, in an otherwise empty
// window of the same size. What ctprep takes beyond this is its own widgets.
#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "bench/probe.h"
#include "core/background.h"
#include "layout/frmmaint.h"
#include "ui/fonts.h"
#include "ui/frmmaint_layout.h"
#include "ui/pixel_rect.h"
#include "ui/qstr.h"

namespace {

class Backdrop : public QWidget {
  public:
    QPixmap picture;

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture); }
};

}  // namespace

int main(int argc, char* argv[]) {
    using namespace ct::ui;
    QApplication app(argc, argv);
    const ct::Workplace place;
    Backdrop window;
    if (const auto name = ct::read_background_name(place)) {
        QImageReader reader(qstr(ct::utf8_from_path(place.testback())) + u'/' + qstr(*name));
        window.picture = QPixmap::fromImage(reader.read());
    }
    QLabel caption(QStringLiteral("Загрузить"), &window);
    caption.setFont(times_font(12, true));
    caption.setGeometry(pixel_rect(ct::layout::frmmaint::kButtons[0].box));
    window.resize(ct::layout::px(ct::layout::frmmaint::kWidth),
                  ct::layout::px(ct::layout::frmmaint::kHeight));
    report_first_paint(&window);
    window.show();
    return app.exec();
}
