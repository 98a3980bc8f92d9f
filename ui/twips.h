#pragma once

#include <QPoint>
#include <QRect>

#include "question_boxes.h"
#include "twip_pixels.h"

// Rectangles and points of a layout in twips as logical pixels.
namespace twips {

inline QRect rect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QPoint point(int x, int y) { return QPoint(px(x), px(y)); }

// A control's box in a window's layout table: the question boxes' own kind, so that the main
// window's table holds textfit's boxes as they are.
using Box = question_boxes::Box;
inline QRect rect(const Box& b) { return rect(b.left, b.top, b.width, b.height); }

}  // namespace twips
