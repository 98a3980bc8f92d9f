#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

namespace ct::picture {

struct PngRows {
    QImage image;     // RGBA, 8 or 16 bits a channel as the file has them; null on a refusal
    QSize size;       // the whole picture's size
    QString refusal;  // empty when read
};

// Reads a PNG row by row and keeps only the part inside `visible` from the top-left corner, so
// that a picture of any height costs the rows down to the bottom edge of that part and no more;
// reading stops there, as JPEG's does, so damage below it goes unseen. An interlaced picture is
// read pass by pass, the passes before the last one seen whole. Refused when that work passes
// kDecoderPixels.
PngRows read_png_rows(QIODevice& file, QSize visible);

}  // namespace ct::picture
