#include "textfit/text_fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QtMath>

#include "layout/frmmaint.h"
#include "layout/twips.h"
#include "textfit/faces.h"

namespace ct::textfit {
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
Fit wrapped(const QString& text, const ct::layout::frmmaint::Typeface& face, int width,
            int height) {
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
    using ct::layout::frmmaint::kQuestion;
    return wrapped(text, ct::layout::frmmaint::kF1, ct::layout::px(kQuestion.width),
                   ct::layout::px(kQuestion.height));
}

Fit option(int n, const QString& text) {
    const layout::Box& box = ct::layout::frmmaint::kOptions[n];
    const ct::layout::frmmaint::Margins& m = ct::layout::frmmaint::kOptionMargins;
    return wrapped(text, ct::layout::frmmaint::kDefault,
                   ct::layout::px(box.width) - m.left - m.right,
                   ct::layout::px(box.height) - m.top - m.bottom);
}

Fit entry_answer(const QString& answer) {
    const QFontMetricsF metrics(qfont(ct::layout::frmmaint::kF1), &layout_device());
    const int room =
        ct::layout::px(ct::layout::frmmaint::kEntry.width) - 2 * ct::layout::frmmaint::kEntryInset;
    // A line edit scrolls once its cursor, on a whole pixel after the last letter, leaves the
    // room.
    const int width = qRound(metrics.horizontalAdvance(answer.trimmed()));
    return {1, width < room ? 1 : 0};
}

}  // namespace ct::textfit
