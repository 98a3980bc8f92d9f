#include "ui/fonts.h"

#include <QApplication>

#include "textfit/faces.h"

namespace ct::ui {

QFont times_font(double points, bool bold, bool italic) {
    QFont f = textfit::qfont({ct::layout::frmmaint::kF1.family, points, bold, false});
    f.setItalic(italic);
    return f;
}

void use_program_font() { QApplication::setFont(textfit::qfont(ct::layout::frmmaint::kDefault)); }

}  // namespace ct::ui
