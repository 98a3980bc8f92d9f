#include "fonts.h"

#include <QApplication>

#include "faces.h"

QFont times_font(double points, bool bold, bool italic) {
    QFont f = qfont({question_boxes::kF1.family, points, bold, false});
    f.setItalic(italic);
    return f;
}

void use_program_font() { QApplication::setFont(qfont(question_boxes::kDefault)); }
