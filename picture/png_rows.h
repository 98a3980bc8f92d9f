#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

namespace picture {

struct PngRows {
    QImage image;     // RGBA, 8 or 16 bits a channel as the file has them; null on a refusal
    QSize size;       // the whole picture's size
    QString refusal;  // empty when read
};

// Reads a PNG row by row and keeps only the part inside `visible` from the top-left corner, so
// that a picture of any height costs a few rows and that part; interlaced pictures too, pass by
// pass. Every row is read and checked to the end of the file, as a full decode would.
PngRows read_png_rows(QIODevice& file, QSize visible);

}  // namespace picture
