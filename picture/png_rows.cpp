#include "picture/png_rows.h"

#include <png.h>

#include <QtEndian>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/picture_reader.h"

namespace ct::picture {
namespace {

// Everything the decode touches lives here, outside the frames that libpng's error longjmp
// leaves, so that no destructor is skipped.
struct Decode {
    QIODevice* file = nullptr;
    QSize visible;
    QImage image;
    std::vector<png_byte> row;
    QString refusal;
    png_uint_32 width = 0, height = 0;
    char message[200] = {};
};

void on_error(png_structp png, png_const_charp text) {
    auto* d = static_cast<Decode*>(png_get_error_ptr(png));
    std::strncpy(d->message, text, sizeof d->message - 1);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_read(png_structp png, png_bytep out, png_size_t length) {
    auto* d = static_cast<Decode*>(png_get_io_ptr(png));
    if (d->file->read(reinterpret_cast<char*>(out), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
        png_error(png, "файл обрывается раньше, чем кончается рисунок");
}

// One row of a pass as the image's rows `y` and columns from `x0` every `step`: the visible
// pixels of it are copied, the rest dropped.
void keep_row(Decode& d, int y, int x0, int step, int pass_width, int bytes_per_pixel) {
    if (y >= d.image.height()) return;
    uchar* line = d.image.scanLine(y);
    const png_byte* from = d.row.data();
    for (int i = 0, x = x0; i < pass_width && x < d.image.width(); ++i, x += step)
        std::memcpy(line + x * bytes_per_pixel, from + i * bytes_per_pixel, bytes_per_pixel);
}

constexpr int kPasses = 7;

// The rows of one pass that are read, and where they lie in the picture.
struct PassRows {
    png_uint_32 rows = 0, cols = 0;
    int y0 = 0, x0 = 0, dy = 1, dx = 1;
};

struct Passes {
    bool interlaced = false;
    PassRows pass[kPasses];
    std::int64_t pixels = 0;  // every pixel the decoder passes through on the way
};

// What is read of a picture to show the part inside `visible`: the rows down to its bottom edge;
// of an interlaced one every pass before the last one with a pixel inside it, whole, since the
// passes follow one another in the file, and that last pass down to the edge.
Passes passes_to_read(png_uint_32 width, png_uint_32 height, bool interlaced, QSize visible) {
    Passes p;
    p.interlaced = interlaced;
    const png_uint_32 shown_rows = std::min<png_uint_32>(height, visible.height());
    const png_uint_32 shown_cols = std::min<png_uint_32>(width, visible.width());
    if (!interlaced) {
        p.pass[0].rows = shown_rows;
        p.pass[0].cols = width;
        p.pixels = std::int64_t{shown_rows} * width;
        return p;
    }
    int last = -1;
    for (int pass = 0; pass < kPasses; ++pass)
        if (PNG_PASS_ROWS(shown_rows, pass) > 0 && PNG_PASS_COLS(shown_cols, pass) > 0) last = pass;
    for (int pass = 0; pass <= last; ++pass) {
        PassRows& r = p.pass[pass];
        r.cols = PNG_PASS_COLS(width, pass);
        r.rows = r.cols == 0    ? 0
                 : pass == last ? PNG_PASS_ROWS(shown_rows, pass)
                                : PNG_PASS_ROWS(height, pass);
        r.y0 = PNG_PASS_START_ROW(pass);
        r.x0 = PNG_PASS_START_COL(pass);
        r.dy = 1 << PNG_PASS_ROW_SHIFT(pass);
        r.dx = 1 << PNG_PASS_COL_SHIFT(pass);
        p.pixels += std::int64_t{r.rows} * r.cols;
    }
    return p;
}

// No object with a destructor is made after the setjmp.
void decode(png_structp png, png_infop info, Decode& d) {
    if (setjmp(png_jmpbuf(png))) {
        if (d.refusal.isEmpty()) d.refusal = QString::fromUtf8(d.message);
        d.image = QImage();
        return;
    }
    png_set_read_fn(png, &d, on_read);
    // The data's own checksum follows its last row, which a read that stops at the window never
    // reaches; each chunk's CRC still guards every byte read. Summing it costs a tenth.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    d.width = png_get_image_width(png, info);
    d.height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info) == 16 ? 16 : 8;
    // RGBA in the channel depth of the file: the forms Qt itself turns every PNG into on the way
    // to the screen, so the pixels shown are the same.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, depth == 16 ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
    if (depth == 16 && QSysInfo::ByteOrder == QSysInfo::LittleEndian) png_set_swap(png);
    png_read_update_info(png, info);
    const int bytes_per_pixel = depth / 2;
    const png_size_t row_bytes = png_get_rowbytes(png, info);
    // libpng keeps two raw rows of its own beside the one given back.
    if (static_cast<double>(row_bytes) * 3 > static_cast<double>(kDecoderBytes)) {
        d.refusal = QStringLiteral("рисунок слишком широкий: %1 точек").arg(d.width);
        png_longjmp(png, 1);
    }
    const Passes passes = passes_to_read(
        d.width, d.height, png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7, d.visible);
    if (passes.pixels > kDecoderPixels) {
        d.refusal =
            passes.interlaced
                ? QStringLiteral(
                      "чересстрочный рисунок %1 × %2 пришлось бы распаковать "
                      "почти целиком, чтобы показать его видимую часть: "
                      "сохраните его без чередования строк (interlace)")
                      .arg(d.width)
                      .arg(d.height)
                : too_many_pixels(QSize(static_cast<int>(d.width), static_cast<int>(d.height)));
        png_longjmp(png, 1);
    }
    d.row.resize(row_bytes);
    d.image = QImage(std::min<int>(d.visible.width(), static_cast<int>(d.width)),
                     std::min<int>(d.visible.height(), static_cast<int>(d.height)),
                     depth == 16 ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    if (d.image.isNull() && !d.image.size().isEmpty()) png_error(png, "нет памяти");

    for (int pass = 0; pass < kPasses; ++pass) {
        const PassRows& p = passes.pass[pass];
        for (png_uint_32 r = 0; r < p.rows; ++r) {
            png_read_row(png, d.row.data(), nullptr);
            keep_row(d, p.y0 + static_cast<int>(r) * p.dy, p.x0, p.dx, static_cast<int>(p.cols),
                     bytes_per_pixel);
        }
    }
}

}  // namespace

PngRows read_png_rows(QIODevice& file, QSize visible) {
    Decode d;
    d.file = &file;
    d.visible = visible;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {QImage(), QSize(), QStringLiteral("нет памяти")};
    }
    decode(png, info, d);
    png_destroy_read_struct(&png, &info, nullptr);
    return {d.refusal.isEmpty() ? d.image : QImage(),
            QSize(static_cast<int>(d.width), static_cast<int>(d.height)), d.refusal};
}

}  // namespace ct::picture
