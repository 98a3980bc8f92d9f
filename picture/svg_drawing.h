#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <chrono>

namespace ct::picture {

enum class SvgDrawn { InTime, TooSlow, Busy };

struct SvgDrawing {
    QImage image;  // null unless drawn in time
    QSize size;    // the drawing's own size
    SvgDrawn how = SvgDrawn::InTime;
};

// Draws the part `shown` of an SVG through Qt's SVG decoder on a thread of its own, and waits for
// it `budget` at most: a drawing that takes longer is given up (the thread finishes it and throws
// it away), and while it still runs another SVG is not started, so that no drawing holds a click
// for longer than the budget nor two run at once. Only the part of `shown` inside the drawing is
// drawn.
SvgDrawing draw_svg(const QByteArray& text, QRect shown, std::chrono::milliseconds budget);

// Waits for a drawing still under way, which must not outlive the application it draws with.
// Done when the application's event loop ends; a program that ends without one calls it itself.
void finish_drawing();

}  // namespace ct::picture
