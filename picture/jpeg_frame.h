#pragma once

#include <QIODevice>

#include <cstdint>
#include <optional>

namespace ct::picture {

struct JpegFrame {
    int width = 0;
    int height = 0;
    bool progressive = false;
    // What the decoder holds for the whole picture at once when it is progressive: every
    // component's 8 × 8 blocks of 64 two-byte coefficients, padded to whole sampling units.
    std::int64_t coefficient_bytes = 0;
};

// The frame header of the JPEG file `file`, passing over the segments before it; nothing when
// the file holds no frame before its first scan or within its first 4 MiB. Reads from the start.
std::optional<JpegFrame> read_jpeg_frame(QIODevice& file);

}  // namespace ct::picture
