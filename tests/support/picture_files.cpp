#include "tests/support/picture_files.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::FILE* open_for_writing(const QString& path) {
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f) throw std::runtime_error("cannot write a picture fixture");
    return f;
}

void put_u32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void put_chunk(std::FILE* f, const char* type, const std::string& data) {
    std::string chunk;
    put_u32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += std::string(type, 4) + data;
    const auto* typed = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    put_u32(chunk,
            static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(chunk.size() - 4))));
    std::fwrite(chunk.data(), 1, chunk.size(), f);
}

// A row compressed by a fresh raw deflate stream and flushed to a byte boundary: it refers to
// nothing before it, so copies of it follow one another in one stream.
std::string deflated_alone(const std::string& raw) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, raw.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FULL_FLUSH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

void write_black_png(const QString& path, int width, int height, bool interlaced) {
    std::FILE* f = open_for_writing(path);
    std::fwrite("\x89PNG\r\n\x1A\n", 1, 8, f);
    std::string header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00", 4) + (interlaced ? '\x01' : '\x00');
    put_chunk(f, "IHDR", header);
    std::string data("\x78\xDA", 2);
    uLong adler = adler32(0, nullptr, 0);
    std::map<int, std::pair<std::string, uLong>> by_width;  // a pass's row: deflated, its adler
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        const int cols = interlaced ? static_cast<int>(PNG_PASS_COLS(width, pass)) : width;
        const int rows = interlaced ? static_cast<int>(PNG_PASS_ROWS(height, pass)) : height;
        if (cols == 0) continue;
        const auto raw_size = static_cast<uLong>(1 + 3 * cols);  // filter byte, then pixels
        auto [row, made] = by_width.try_emplace(cols);
        if (made) {
            const std::string raw(raw_size, '\0');
            row->second = {deflated_alone(raw),
                           adler32(adler32(0, nullptr, 0),
                                   reinterpret_cast<const Bytef*>(raw.data()), raw_size)};
        }
        for (int r = 0; r < rows; ++r) {
            data += row->second.first;
            adler = adler32_combine(adler, row->second.second, static_cast<z_off_t>(raw_size));
        }
    }
    data += std::string("\x03\x00", 2);  // the last block: empty, fixed codes
    put_u32(data, static_cast<std::uint32_t>(adler));
    put_chunk(f, "IDAT", data);
    put_chunk(f, "IEND", "");
    std::fclose(f);
}

QRgb pattern(int x, int y) {
    return qRgba((x / 3) & 255, (y / 3) & 255, ((x + y) / 5) & 255, 255 - ((x ^ y) & 127));
}

void write_png(const QString& path, int width, int height, const PngKind& kind) {
    std::FILE* f = open_for_writing(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, width, height, kind.bit_depth, kind.colour_type,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const bool palette = kind.colour_type == PNG_COLOR_TYPE_PALETTE;
    if (palette) {
        std::vector<png_color> colours(256);
        std::vector<png_byte> alphas(256);
        for (int i = 0; i < 256; ++i) {
            const QRgb c = pattern(i * 7, i * 13);
            colours[i] = {png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))};
            alphas[i] = png_byte(qAlpha(c));
        }
        png_set_PLTE(png, info, colours.data(), 256);
        if (kind.transparent_colour) png_set_tRNS(png, info, alphas.data(), 256, nullptr);
    } else if (kind.transparent_colour) {
        png_color_16 colour{};
        colour.red = colour.green = colour.blue = colour.gray = 0;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    const int channels = png_get_channels(png, info);
    const int sample_bytes = kind.bit_depth == 16 ? 2 : 1;
    std::vector<png_byte> row(png_get_rowbytes(png, info) + 8);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < width; ++x) {
                const QRgb c = pattern(x, y);
                if (palette) {
                    row[x] = png_byte((x + 3 * y) & 255);
                    continue;
                }
                if (kind.bit_depth < 8) {  // grey, one bit a pixel here
                    if (qRed(c) & 128) row[x / 8] |= png_byte(0x80 >> (x % 8));
                    continue;
                }
                const int grey_channels = channels <= 2;
                const int values[4] = {qRed(c), grey_channels ? qAlpha(c) : qGreen(c), qBlue(c),
                                       qAlpha(c)};
                for (int ch = 0; ch < channels; ++ch) {
                    png_byte* at = row.data() + (x * channels + ch) * sample_bytes;
                    at[0] = png_byte(values[ch]);
                    if (sample_bytes == 2) at[1] = png_byte((x * 7 + y * 3) & 255);
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

void write_jpeg(const QString& path, int width, int height, bool progressive, bool grey) {
    std::FILE* f = open_for_writing(path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const QRgb c = pattern(x, y);
            if (grey) {
                row[x] = JSAMPLE(qRed(c));
            } else {
                row[3 * x] = JSAMPLE(qRed(c));
                row[3 * x + 1] = JSAMPLE(qGreen(c));
                row[3 * x + 2] = JSAMPLE(qBlue(c));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

QByteArray svg_of(const QByteArray& body, int size) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"" +
           QByteArray::number(size) + "\" height=\"" + QByteArray::number(size) + "\">" + body +
           "</svg>";
}

QByteArray use_bomb() {
    QByteArray body = "<defs><rect id=\"l0\" width=\"1\" height=\"1\"/>";
    for (int level = 1; level <= 10; ++level) {
        body += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int i = 0; i < 10; ++i)
            body += "<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        body += "</g>";
    }
    return svg_of(body + "</defs><use xlink:href=\"#l10\"/>");
}
