#pragma once

#include <QPoint>
#include <QRect>

// Layouts are written in twips; this is the one place that turns them into logical pixels
// (15 twips each at 96 dpi). Qt's device-pixel ratio does the rest.
namespace twips {

constexpr int kPerPixel = 15;

constexpr int px(int t) { return (t + kPerPixel / 2) / kPerPixel; }
inline QRect rect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QPoint point(int x, int y) { return QPoint(px(x), px(y)); }

}  // namespace twips
