#include "textfit/faces.h"

namespace ct::textfit {

QFont qfont(const layout::frmmaint::Typeface& face) {
    QFont f(QString::fromLatin1(face.family));
    if (face.sans_serif) f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(face.points);
    f.setBold(face.bold);
    return f;
}

}  // namespace ct::textfit
