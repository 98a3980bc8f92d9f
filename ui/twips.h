#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string_view>

class QWidget;

#include "run_state.h"

#include "twip_pixels.h"

// Rectangles and points of a layout in twips as logical pixels.
namespace twips {

inline QRect rect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QPoint point(int x, int y) { return QPoint(px(x), px(y)); }

}  // namespace twips

// A 0x00BBGGRR value as a QColor; the desktop's window background comes from the palette.
QColor colour(ct::Colour c);

// The background of all four windows.
inline constexpr ct::Colour kWindowGrey = 0xE0E0E0;

// Sets one colour of a widget's palette.
void set_colour(QWidget* w, QPalette::ColorRole role, const QColor& c);

// A window's own background, painted in the window grey.
void paint_window_grey(QWidget* window);

// "Times New Roman" in points, the face the windows were laid out with.
QFont times_font(double points, bool bold, bool italic = false);

inline QString qstr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
