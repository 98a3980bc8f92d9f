// The picture reader's own parsers, before any decoder is asked: the JPEG frame walk and the SVG
// budget end on any bytes, and the budget gives the same verdict under any limit; and PNG read
// row by row, which keeps no more than the part asked for and refuses what passes its budget.
#include <QBuffer>

#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "picture/jpeg_frame.h"
#include "picture/picture_reader.h"
#include "picture/png_rows.h"
#include "picture/svg_budget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);

    if (const auto frame = ct::picture::read_jpeg_frame(file)) {
        FUZZ_CHECK(frame->width >= 0 && frame->width <= 65535);
        FUZZ_CHECK(frame->height >= 0 && frame->height <= 65535);
        FUZZ_CHECK(frame->coefficient_bytes >= 0);
    }

    file.seek(0);
    const QSize part(16, 12);  // small, so that a run costs rows of a few pixels
    const ct::picture::PngRows png = ct::picture::read_png_rows(file, part);
    FUZZ_CHECK(png.refusal.isEmpty() != png.image.isNull() || png.image.size().isEmpty());
    FUZZ_CHECK(png.image.width() <= part.width() && png.image.height() <= part.height());

    file.seek(0);
    const ct::picture::SvgText svg = ct::picture::read_svg_text(file);
    FUZZ_CHECK(svg.refusal.isEmpty() || svg.text.isEmpty());
    FUZZ_CHECK(svg.text.size() <= ct::picture::kSvgBytes);

    constexpr std::int64_t kSmall = 60, kLarge = std::int64_t{1} << 40;
    const std::int64_t small = ct::picture::svg_work(bytes, kSmall);
    const std::int64_t large = ct::picture::svg_work(bytes, kLarge);
    FUZZ_CHECK(small >= 0 && small <= kSmall + 1);
    FUZZ_CHECK(large >= 0 && large <= kLarge + 1);
    FUZZ_CHECK(small == std::min(kSmall + 1, large == kLarge + 1 ? kSmall + 1 : large));
    return 0;
}
