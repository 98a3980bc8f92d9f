#include "text_fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QtMath>

#include "faces.h"
#include "question_boxes.h"
#include "twip_pixels.h"

namespace textfit {
namespace {

// A paint device of the layout's resolution, 15 twips to the pixel: what a face measures on
// it does not depend on the screen the tool runs beside.
const QImage& layout_device() {
    static const QImage device = [] {
        QImage d(1, 1, QImage::Format_ARGB32);
        constexpr int kDotsPerMetre = 3780;  // 96 dpi
        d.setDotsPerMeterX(kDotsPerMetre);
        d.setDotsPerMeterY(kDotsPerMetre);
        return d;
    }();
    return device;
}

// Lines are placed as a label places a word-wrapped plain text: each on a whole pixel, the
// face's leading between two.
Fit wrapped(const QString& text, const question_boxes::Face& face, int width, int height) {
    const QFont font = qfont(face);
    QString shown = shown_text(text);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font, const_cast<QImage*>(&layout_device()));
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(font, &layout_device()).leading();
    Fit fit;
    qreal y = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        y = qCeil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++fit.lines;
        if (y <= height) ++fit.shown;
    }
    layout.endLayout();
    return fit;
}

}  // namespace

QString shown_text(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Fit question_text(const QString& text) {
    using question_boxes::kQuestion;
    return wrapped(text, question_boxes::kF1, twips::px(kQuestion.width),
                   twips::px(kQuestion.height));
}

Fit option(int n, const QString& text) {
    const question_boxes::Box& box = question_boxes::kOptions[n];
    const question_boxes::Margins& m = question_boxes::kOptionMargins;
    return wrapped(text, question_boxes::kDefault, twips::px(box.width) - m.left - m.right,
                   twips::px(box.height) - m.top - m.bottom);
}

Fit entry_answer(const QString& answer) {
    const QFontMetricsF metrics(qfont(question_boxes::kF1), &layout_device());
    const int room = twips::px(question_boxes::kEntry.width) - 2 * question_boxes::kEntryInset;
    // A line edit scrolls once its cursor, on a whole pixel after the last letter, leaves the
    // room.
    const int width = qRound(metrics.horizontalAdvance(answer.trimmed()));
    return {1, width < room ? 1 : 0};
}

}  // namespace textfit
