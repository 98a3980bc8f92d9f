#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>

namespace ct::picture {

struct SvgText {
    QByteArray text;  // empty on a refusal
    QString refusal;
};

// The text of an SVG file, inflated when it is gzip-compressed (.svgz); refused, without reading
// more than that, once it passes kSvgBytes.
SvgText read_svg_text(QIODevice& file);

// The work of drawing `text` in units of one outline point: each element and each character of
// text costs kSvgElementWork, each point of a path or polygon one, and a <use> what it repeats,
// so that a few nested <use> of each other cannot make a small file draw without end. More than
// `limit` (and a <use> cycle) gives limit + 1. Malformed XML counts what comes before the fault.
std::int64_t svg_work(const QByteArray& text, std::int64_t limit);

}  // namespace ct::picture
