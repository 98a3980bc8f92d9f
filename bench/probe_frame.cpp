// The floor of the main window's first frame: the same pixels with the least the toolkit needs
// for them. The window grey and the background picture that Tfon.ini names, drawn the same way;
// a plain list box with the names of the test folder; the label-buttons as the window's bordered
// labels (a label that draws a box, without its behaviour and names for screen readers); and the
// captions and counters, each a plain label in its face and colour. Nothing else exists: no
// control that the frame does not show, no behaviour, no names for screen readers.
#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QWidget>

#include "bench/probe.h"
#include "core/background.h"
#include "core/question_line.h"
#include "core/run_state.h"
#include "core/workplace.h"
#include "ui/click_label.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/frmmaint_layout.h"
#include "ui/pixel_rect.h"
#include "ui/qstr.h"

using namespace ct::ui;

namespace {

class Backdrop : public QWidget {
  public:
    QPixmap picture;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour(kWindowGrey));
        p.drawPixmap(0, 0, picture);
    }
};

void set_ink(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

template <typename Label = QLabel>
Label* label(QWidget* parent, const ct::layout::Box& box, const QString& text, const QFont& font,
             const QColor& ink, bool left) {
    auto* l = new Label(text, parent);
    l->setGeometry(pixel_rect(box));
    l->setFont(font);
    l->setAlignment((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
    set_ink(l, ink);
    return l;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace ct::layout::frmmaint;
    QApplication app(argc, argv);
    use_program_font();
    const ct::Workplace place;
    const Faces faces;
    Backdrop window;
    if (const auto name = ct::read_background_name(place)) {
        QImageReader reader(qstr(ct::utf8_from_path(place.testback())) + u'/' + qstr(*name));
        window.picture = QPixmap::fromImage(reader.read());
    }

    auto* tests = new QListWidget(&window);
    tests->setGeometry(pixel_rect(kTestList));
    tests->setFont(faces[kTestListFace]);
    set_ink(tests, ink(kTestListInk));
    for (const auto& name : ct::list_files(place.tests(), ct::kTestPattern))
        tests->addItem(QString::fromStdString(name));

    const ct::RunState resting;
    for (const ButtonPlace& b : kButtons) {
        auto* l = label<ClickLabel>(&window, b.box, qstr(resting.caption(b.which)),
                                    faces[kButtonFace], ink(kButtonInk), false);
        l->set_border(true);
    }
    for (const Caption& c : kCaptions)
        label(&window, c.box, c.text, faces[c.face], ink(c.ink), c.left);

    window.resize(ct::layout::px(kWidth), ct::layout::px(kHeight));
    report_first_paint(&window);
    window.show();
    return app.exec();
}
