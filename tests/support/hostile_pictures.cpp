#include "tests/support/hostile_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <system_error>

#include "core/file_name.h"

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void add_noise(QImage& image, int from_row) {
    QRandomGenerator random(1251);
    for (int y = from_row; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000);
    }
}

// The checksum PNG puts after every chunk.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray big_endian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return big_endian(static_cast<quint32>(data.size())) + typed + big_endian(crc32(typed));
}

}  // namespace

QByteArray png_picture(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encoded(image, "PNG");
}

QByteArray truncated_png() {
    QImage image(200, 150, QImage::Format_RGB32);
    add_noise(image, 0);
    const QByteArray whole = encoded(image, "PNG");
    return whole.left(whole.size() / 2);
}

QByteArray truncated_jpeg(const QColor& top) {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(top);
    add_noise(image, 75);
    const QByteArray whole = encoded(image, "JPEG");
    return whole.left(whole.size() / 2);
}

QByteArray png_claiming(int width, int height) {
    const QByteArray header = big_endian(static_cast<quint32>(width)) +
                              big_endian(static_cast<quint32>(height)) +
                              QByteArray("\x08\x06\x00\x00\x00", 5);   // 8-bit RGBA
    const QByteArray pixels = qCompress(QByteArray(64, '\0')).mid(4);  // zlib without Qt's size
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) +
           chunk("IEND", {});
}

QByteArray svg_claiming(int width, int height) {
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
               "<rect width=\"%1\" height=\"%2\" fill=\"red\"/></svg>")
        .arg(width)
        .arg(height)
        .toUtf8();
}

QStringList tree_snapshot(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // One spelling on both systems: UTF-8, the parts joined by "/".
        std::string name = ct::utf8_from_path(fs::relative(it->path(), root));
        if (fs::path::preferred_separator == '\\')
            std::replace(name.begin(), name.end(), '\\', '/');
        const fs::file_status status = it->symlink_status();
        if (fs::is_directory(status)) {
            // A folder's own time changes whenever a file in it is replaced; its names tell.
            entries[name] = "folder";
            continue;
        }
        std::error_code size_ec, time_ec;
        const auto size = fs::is_regular_file(status) ? it->file_size(size_ec) : 0;
        const auto time = it->last_write_time(time_ec).time_since_epoch().count();
        const char* type = fs::is_regular_file(status) ? "file"
                           : fs::is_symlink(status)    ? "link"
                           : fs::is_fifo(status)       ? "pipe"
                                                       : "other";
        entries[name] = std::string(type) + ", " + std::to_string(size) + " bytes, written " +
                        std::to_string(time);
    }
    QStringList lines;
    for (const auto& [name, description] : entries)
        lines << QString::fromStdString(name + ": " + description);
    return lines;
}

bool near_colour(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}
