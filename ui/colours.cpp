#include "ui/colours.h"

#include <QApplication>
#include <QWidget>

namespace ct::ui {

QColor colour(ct::Colour c) {
    if (c == ct::kSystemWindowBackground) return QApplication::palette().color(QPalette::Base);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void set_colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void paint_window_grey(QWidget* window) {
    set_colour(window, QPalette::Window, colour(kWindowGrey));
    window->setAutoFillBackground(true);
}

}  // namespace ct::ui
