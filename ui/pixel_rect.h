#pragma once

#include <QPoint>
#include <QRect>

#include "layout/twips.h"

namespace ct::ui {

// Rectangles and points of a layout in twips as logical pixels.
inline QRect pixel_rect(int left, int top, int width, int height) {
    return QRect(layout::px(left), layout::px(top), layout::px(width), layout::px(height));
}
inline QRect pixel_rect(const layout::Box& b) {
    return pixel_rect(b.left, b.top, b.width, b.height);
}
inline QPoint pixel_point(int x, int y) { return QPoint(layout::px(x), layout::px(y)); }

}  // namespace ct::ui
