// The floor of what the main window must show at its first frame: the background picture that
// Tfon.ini names, drawn the same way, and one caption in the windows' face, in an otherwise empty
// window of the same size. What ctprep takes beyond this is its own widgets.
#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "background.h"
#include "fonts.h"
#include "frmmaint_layout.h"
#include "probe.h"
#include "qstr.h"
#include "twips.h"

namespace {

class Backdrop : public QWidget {
  public:
    QPixmap picture;

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture); }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const ct::Workplace place;
    Backdrop window;
    if (const auto name = ct::read_background_name(place)) {
        QImageReader reader(qstr(ct::utf8_from_path(place.testback())) + u'/' + qstr(*name));
        window.picture = QPixmap::fromImage(reader.read());
    }
    QLabel caption(QStringLiteral("Загрузить"), &window);
    caption.setFont(times_font(12, true));
    caption.setGeometry(twips::rect(2625, 105, 1590, 480));
    window.resize(twips::px(frmmaint_layout::kWidth), twips::px(frmmaint_layout::kHeight));
    report_first_paint(&window);
    window.show();
    return app.exec();
}
