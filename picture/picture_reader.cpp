#include "picture/picture_reader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "core/picture_magic.h"
#include "layout/frmmaint.h"
#include "layout/twips.h"
#include "picture/jpeg_frame.h"
#include "picture/png_rows.h"
#include "picture/svg_budget.h"
#include "picture/svg_drawing.h"

namespace ct::picture {
namespace {

constexpr int kDecoderMegabytes = static_cast<int>(kDecoderBytes >> 20);

QByteArray bytes(std::string_view magic) {
    return QByteArray(magic.data(), static_cast<qsizetype>(magic.size()));
}

Picture refused(QString why, QSize size = {}) { return {QImage(), size, std::move(why)}; }

QString mebibytes(std::int64_t bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); }

bool is_svg(const QString& path, const QByteArray& head) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return head.startsWith("\x1F\x8B") || head.contains("<svg") || suffix == QLatin1String("svg") ||
           suffix == QLatin1String("svgz");
}

// Through Qt's own decoders, clipped in the decoder when it can; the whole image of one that
// cannot is bounded by the allocation limit.
Picture read_with_qt(QIODevice& device, const QByteArray& format) {
    QImageReader reader(&device, format);
    const QSize size = reader.size();
    const QRect shown = QRect(QPoint(0, 0), visible_area()).intersected(QRect(QPoint(0, 0), size));
    const bool clips = reader.supportsOption(QImageIOHandler::ClipRect);
    if (size.isValid()) {
        // A decoder that clips still reads every row down to the window's edge, whole.
        const std::int64_t pixels =
            std::int64_t{size.width()} * (clips ? shown.height() : size.height());
        if (pixels > kDecoderPixels) return refused(too_many_pixels(size), size);
    }
    if (size.isValid() && shown.size() != size && clips) reader.setClipRect(shown);
    QImage image = reader.read();
    if (!image.isNull()) {
        // A decoder that cannot clip gives the whole image; only the visible part is kept.
        if (image.width() > shown.width() || image.height() > shown.height())
            image = image.copy(QRect(QPoint(0, 0), visible_area()).intersected(image.rect()));
        return {image, size.isValid() ? size : image.size(), {}};
    }
    if (reader.error() == QImageReader::UnsupportedFormatError)
        return refused(
            QStringLiteral("файл не похож на рисунок ни одного из форматов, которые "
                           "программа показывает"));
    return refused(QStringLiteral("рисунок %1 не читается: он повреждён или больше %2 МиБ в памяти "
                                  "(%3)")
                       .arg(QString::fromLatin1(reader.format()).toUpper(),
                            QString::number(kDecoderMegabytes), reader.errorString()),
                   size);
}

Picture read_svg(QIODevice& file) {
    const SvgText svg = read_svg_text(file);
    if (!svg.refusal.isEmpty()) return refused(svg.refusal);
    if (svg_work(svg.text, kSvgWork) > kSvgWork)
        return refused(QStringLiteral("SVG слишком сложный: в нём, с повторами <use>, больше %1 "
                                      "элементов и букв или %2 точек контуров")
                           .arg(kSvgWork / kSvgElementWork)
                           .arg(kSvgWork));
    QBuffer buffer;
    buffer.setData(svg.text);
    buffer.open(QIODevice::ReadOnly);
    if (!QImageReader(&buffer, "svg").canRead())
        return refused(
            QStringLiteral("SVG здесь не читается: нет модуля Qt для SVG или файл "
                           "повреждён"));
    const SvgDrawing drawn = draw_svg(svg.text, QRect(QPoint(0, 0), visible_area()), kSvgWait);
    switch (drawn.how) {
        case SvgDrawn::TooSlow:
            return refused(QStringLiteral("SVG рисуется дольше %1 мс").arg(kSvgWait.count()));
        case SvgDrawn::Busy:
            return refused(QStringLiteral("ещё рисуется предыдущий SVG, слишком долгий"));
        case SvgDrawn::InTime:
            break;
    }
    if (drawn.image.isNull()) return refused(QStringLiteral("SVG повреждён"), drawn.size);
    return {drawn.image, drawn.size, {}};
}

Picture read_jpeg(QFile& file) {
    const auto frame = read_jpeg_frame(file);
    file.seek(0);
    if (frame && frame->progressive && frame->coefficient_bytes > kDecoderBytes)
        return refused(
            QStringLiteral("прогрессивный JPEG %1 × %2 занял бы при чтении %3 МиБ памяти "
                           "(можно не больше %4): сохраните его как обычный (baseline) "
                           "JPEG")
                .arg(frame->width)
                .arg(frame->height)
                .arg(mebibytes(frame->coefficient_bytes), mebibytes(kDecoderBytes)),
            QSize(frame->width, frame->height));
    return read_with_qt(file, "jpeg");
}

Picture read_png(QFile& file) {
    PngRows png = read_png_rows(file, visible_area());
    if (!png.refusal.isEmpty())
        return refused(QStringLiteral("рисунок PNG не читается: %1").arg(png.refusal), png.size);
    return {png.image, png.size, {}};
}

}  // namespace

QString too_many_pixels(QSize size) {
    return QStringLiteral(
               "рисунок %1 × %2 слишком велик: чтобы показать его видимую часть, "
               "пришлось бы распаковать больше %3 млн точек")
        .arg(size.width())
        .arg(size.height())
        .arg(kDecoderPixels / 1'000'000);
}

QSize visible_area() {
    return QSize(layout::px(layout::frmmaint::kWidth), layout::px(layout::frmmaint::kHeight));
}

Picture read_picture(const QString& path) {
    // Qt's limit on the image a decoder allocates is one for the whole process; it bounds the
    // pictures that an SVG embeds as well. Set once, before any SVG drawing thread reads it.
    static const bool limited = (QImageReader::setAllocationLimit(kDecoderMegabytes), true);
    (void)limited;
    // Only a regular file: a named pipe would block the reader until some writer came.
    if (!QFileInfo(path).isFile()) return refused(QStringLiteral("нет такого файла"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refused(QStringLiteral("файл не открывается"));
    const QByteArray head = file.peek(4096);
    if (head.startsWith(bytes(kPngMagic))) return read_png(file);
    if (head.startsWith(bytes(kJpegMagic))) return read_jpeg(file);
    // Before Qt is asked, so that the budget holds with or without its SVG module.
    if (is_svg(path, head)) return read_svg(file);
    return read_with_qt(file, QByteArray());
}

}  // namespace ct::picture
