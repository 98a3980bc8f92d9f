#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>

namespace picture {

struct SvgText {
    QByteArray text;  // empty on a refusal
    QString refusal;
};

// The text of an SVG file, inflated when it is gzip-compressed (.svgz); refused, without reading
// more than that, once it passes kSvgBytes.
SvgText read_svg_text(QIODevice& file);

// How many elements drawing `text` goes through, each <use> counted as the elements it repeats,
// so that a few nested <use> of each other cannot make a small file draw without end; more than
// `limit` (and a <use> cycle) gives limit + 1. Malformed XML counts what comes before the fault.
std::int64_t svg_elements(const QByteArray& text, std::int64_t limit);

}  // namespace picture
