#pragma once

// Pictures of any size written row by row, so that a test of a camera-sized picture never holds
// it whole, in the kinds the decoders tell apart.

#include <QByteArray>
#include <QRgb>
#include <QString>

// The colour of pixel (x, y) in every generated picture: ramps smooth enough for JPEG, with
// an alpha that changes along both axes.
QRgb pattern(int x, int y);

struct PngKind {
    int colour_type;  // PNG_COLOR_TYPE_*
    int bit_depth;
    bool interlaced;
    bool transparent_colour;  // a tRNS chunk: palette alphas, or one colour made transparent
};

// Writes a PNG of `pattern` in the given kind.
void write_png(const QString& path, int width, int height, const PngKind& kind);

// Writes a black RGB PNG of any size in moments and a few megabytes, as the largest hostile
// pictures are: its rows are all alike, so the compressed form of one is made once and repeated.
void write_black_png(const QString& path, int width, int height, bool interlaced);

// Writes a JPEG of `pattern` at quality 90.
void write_jpeg(const QString& path, int width, int height, bool progressive, bool grey);

// An SVG document of `size` × `size` around `body`, with the xlink namespace for <use>.
QByteArray svg_of(const QByteArray& body, int size = 100);

// Ten levels of ten <use> of the level below: a few kilobytes that draw 10^10 rectangles.
QByteArray use_bomb();
