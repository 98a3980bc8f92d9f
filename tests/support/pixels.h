#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class QFont;
class QWidget;

namespace ct::test {

// What the eye sees of a text: the pixels that differ clearly from the background behind it.

// The window as drawn on screen, children included, in logical pixels.
QImage shot_of(QWidget* window);

// The bounding box of the pixels inside `area` that differ from `background`; empty when none.
QRect ink(const QImage& shot, const QRect& area, const QColor& background);

// The runs of rows inside `area` that hold ink, top to bottom: one run a line of text.
std::vector<std::pair<int, int>> ink_rows(const QImage& shot, const QRect& area,
                                          const QColor& background);

// The width of the ink of `text` drawn in `font` with room on every side.
int free_ink_width(const QString& text, const QFont& font);

// The ink pixel inside `area` that differs most from `background`: the text colour where a
// stroke covers a whole pixel.
QColor strongest_ink(const QImage& shot, const QRect& area, const QColor& background);

// The largest difference of one colour channel.
int channel_distance(const QColor& a, const QColor& b);

}  // namespace ct::test
