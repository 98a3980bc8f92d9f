#include "png_rows.h"

#include <png.h>

#include <QtEndian>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "picture_reader.h"

namespace picture {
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

// No object with a destructor is made after the setjmp.
void decode(png_structp png, png_infop info, Decode& d) {
    if (setjmp(png_jmpbuf(png))) {
        if (d.refusal.isEmpty()) d.refusal = QString::fromUtf8(d.message);
        d.image = QImage();
        return;
    }
    png_set_read_fn(png, &d, on_read);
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
    d.row.resize(row_bytes);
    d.image = QImage(std::min<int>(d.visible.width(), static_cast<int>(d.width)),
                     std::min<int>(d.visible.height(), static_cast<int>(d.height)),
                     depth == 16 ? QImage::Format_RGBA64 : QImage::Format_RGBA8888);
    if (d.image.isNull() && !d.image.size().isEmpty()) png_error(png, "нет памяти");

    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const auto rows = interlaced ? PNG_PASS_ROWS(d.height, pass) : d.height;
        const auto cols = interlaced ? PNG_PASS_COLS(d.width, pass) : d.width;
        if (rows == 0 || cols == 0) continue;
        const int y0 = interlaced ? PNG_PASS_START_ROW(pass) : 0;
        const int x0 = interlaced ? PNG_PASS_START_COL(pass) : 0;
        const int dy = interlaced ? 1 << PNG_PASS_ROW_SHIFT(pass) : 1;
        const int dx = interlaced ? 1 << PNG_PASS_COL_SHIFT(pass) : 1;
        for (png_uint_32 r = 0; r < rows; ++r) {
            png_read_row(png, d.row.data(), nullptr);
            keep_row(d, y0 + static_cast<int>(r) * dy, x0, dx, static_cast<int>(cols),
                     bytes_per_pixel);
        }
    }
    png_read_end(png, nullptr);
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

}  // namespace picture
