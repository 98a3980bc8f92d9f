#include "picture/jpeg_frame.h"

#include <QByteArray>

#include <algorithm>

#include "core/picture_magic.h"

namespace ct::picture {
namespace {

int byte_at(const QByteArray& b, qsizetype i) { return static_cast<unsigned char>(b[i]); }
int word_at(const QByteArray& b, qsizetype i) { return byte_at(b, i) << 8 | byte_at(b, i + 1); }

bool is_frame(int marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Metadata (EXIF, colour profiles, XMP) comes before the frame; real files have far less.
constexpr qint64 kHeaderBytes = 4 << 20;
// The start-of-image marker, after which the markers of the file follow.
constexpr qint64 kStartOfImageBytes = 2;

std::int64_t round_up(std::int64_t n, std::int64_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

std::optional<JpegFrame> read_jpeg_frame(QIODevice& file) {
    const QByteArray head = file.read(static_cast<qint64>(kJpegMagic.size()));
    if (head != QByteArray(kJpegMagic.data(), static_cast<qsizetype>(kJpegMagic.size())) ||
        !file.seek(kStartOfImageBytes))
        return {};
    for (;;) {
        const qint64 at = file.pos();
        if (at > kHeaderBytes) return {};
        const QByteArray marker_bytes = file.read(2);
        if (marker_bytes.size() < 2 || byte_at(marker_bytes, 0) != 0xFF) return {};
        const int marker = byte_at(marker_bytes, 1);
        if (marker == 0xFF) {  // a fill byte before the marker
            file.seek(at + 1);
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xDA || marker == 0xD9) return {};  // a scan or the end before any frame
        const QByteArray length_bytes = file.read(2);
        if (length_bytes.size() < 2 || word_at(length_bytes, 0) < 2) return {};
        const int length = word_at(length_bytes, 0);
        if (!is_frame(marker)) {
            if (!file.seek(at + 2 + length)) return {};
            continue;
        }
        // Precision, height, width, then three bytes a component.
        const QByteArray f = file.read(length - 2);
        if (f.size() < 6 || f.size() < 6 + 3 * byte_at(f, 5) || byte_at(f, 5) == 0) return {};
        JpegFrame frame;
        frame.height = word_at(f, 1);
        frame.width = word_at(f, 3);
        frame.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        const int components = byte_at(f, 5);
        int h_max = 1, v_max = 1;
        for (int c = 0; c < components; ++c) {
            h_max = std::max(h_max, byte_at(f, 7 + 3 * c) >> 4);
            v_max = std::max(v_max, byte_at(f, 7 + 3 * c) & 15);
        }
        for (int c = 0; c < components; ++c) {
            const int h = std::max(1, byte_at(f, 7 + 3 * c) >> 4);
            const int v = std::max(1, byte_at(f, 7 + 3 * c) & 15);
            const std::int64_t across =
                (std::int64_t{frame.width} * h + 8 * h_max - 1) / (8 * h_max);
            const std::int64_t down =
                (std::int64_t{frame.height} * v + 8 * v_max - 1) / (8 * v_max);
            frame.coefficient_bytes += round_up(across, h) * round_up(down, v) * 64 * 2;
        }
        return frame;
    }
}

}  // namespace ct::picture
