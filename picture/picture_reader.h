#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <chrono>
#include <cstdint>

#include "layout/frmmaint.h"

// The one reader of pictures for the trainer and ctprep-tool, so that the two never disagree
// about what can be shown. A picture is shown at its natural size from its top-left corner, so
// only the part inside the window is ever seen; that part is all that is decoded, and every
// picture stays within fixed budgets of memory and time.
namespace ct::picture {

// What any one decoder may hold beyond the visible part: a progressive JPEG's coefficients,
// PNG's rows, the whole image of a format that cannot be read in part (GIF, BMP...).
inline constexpr std::int64_t kDecoderBytes = 32ll << 20;

// The most pixels a decoder may pass through to reach the part inside the window: the rows down
// to its bottom edge across the whole width, or the whole picture for a format that cannot stop
// there. The same for every format, so that no picture holds a click much longer than another;
// 30000 columns of PNG rows down to the window's edge fit.
inline constexpr std::int64_t kDecoderPixels = 20'000'000;

// The largest SVG (its text, after gzip for .svgz) that is parsed, and the most work its drawing
// may take, in outline points (svg_budget.h), each <use> counted as what it repeats: a diagram
// of a question needs far less, and within these a drawing ends in a few seconds at the worst.
inline constexpr std::int64_t kSvgBytes = 1ll << 20;
inline constexpr std::int64_t kSvgElementWork = 25;  // an element, or a character of text
inline constexpr std::int64_t kSvgWork = 100'000;
// How long a click waits for an SVG to be drawn; a slower one is given up as not drawable.
inline constexpr std::chrono::milliseconds kSvgWait{120};

struct Picture {
    QImage image;     // the part inside the window, from the top-left corner; null when refused
    QSize size;       // the whole picture's size, when the file says it
    QString refusal;  // why it cannot be shown, for a teacher; empty when shown
};

// The main window's largest client area in logical pixels.
QSize visible_area();

// Why a picture of `size` is refused when reaching its part inside the window passes
// kDecoderPixels.
QString too_many_pixels(QSize size);

// Reads the picture file at `path` as it is shown from a top-left corner in the main window:
// image holds exactly the pixels that a full decode has inside visible_area(). A file that is
// missing, damaged, of no format Qt reads here or over a budget gives a null image and a refusal.
Picture read_picture(const QString& path);

}  // namespace ct::picture
