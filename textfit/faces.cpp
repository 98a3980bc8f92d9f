#include "faces.h"

QFont qfont(const question_boxes::Face& face) {
    QFont f(QString::fromLatin1(face.family));
    if (face.sans_serif) f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(face.points);
    f.setBold(face.bold);
    return f;
}
