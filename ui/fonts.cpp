#include "fonts.h"

#include <QApplication>

QFont times_font(double points, bool bold, bool italic) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void use_program_font() {
    QFont font(QStringLiteral("Arial"));  // a metric twin stands in where Arial is missing
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    QApplication::setFont(font);
}
