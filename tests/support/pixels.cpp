#include "tests/support/pixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace ct::test {

namespace {

// Traces of antialiasing below this difference do not count as ink.
constexpr int kInkThreshold = 24;

}  // namespace

int channel_distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

QImage shot_of(QWidget* window) {
    QImage shot = window->grab().toImage();
    shot.setDevicePixelRatio(1);
    return shot.convertToFormat(QImage::Format_RGB32);
}

QRect ink(const QImage& shot, const QRect& area, const QColor& background) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (channel_distance(shot.pixelColor(x, y), background) >= kInkThreshold)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

std::vector<std::pair<int, int>> ink_rows(const QImage& shot, const QRect& area,
                                          const QColor& background) {
    std::vector<std::pair<int, int>> runs;
    bool in_run = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool inked = !ink(shot, QRect(area.left(), y, area.width(), 1), background).isEmpty();
        if (inked && !in_run) runs.emplace_back(y, y);
        if (inked) runs.back().second = y;
        in_run = inked;
    }
    return runs;
}

int free_ink_width(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    const int room = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 4 * room, 3 * room, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(2 * room, room + metrics.ascent()), text);
    }
    return ink(image, image.rect(), Qt::white).width();
}

QColor strongest_ink(const QImage& shot, const QRect& area, const QColor& background) {
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (channel_distance(c, background) > channel_distance(strongest, background))
                strongest = c;
        }
    }
    return strongest;
}

}  // namespace ct::test
