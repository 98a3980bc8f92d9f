#include "twips.h"

#include <QApplication>
#include <QPalette>

QColor colour(ct::Colour c) {
    if (c == ct::kSystemWindowBackground) return QApplication::palette().color(QPalette::Base);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont times_font(double points, bool bold, bool italic) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
