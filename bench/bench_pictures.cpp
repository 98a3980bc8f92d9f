// Hostile pictures opened in a question: for each, the longest of several clicks that open it and
// the most its process's peak resident memory rose over the same process before the click,
// beside the floor of a small picture opened the same way. Each run is a process of its own.
#include <png.h>
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "bench/report.h"
#include "layout/frmmaint.h"
#include "tests/support/hostile_pictures.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kMemoryGoal = 64 * kMiB;
// One click budget for every format: what an SVG drawing may take (it is given up after 120 ms)
// is what any picture may, and the decoders' pixel budget keeps PNG and JPEG rows within it.
constexpr double kClickGoalNs = 200e6;
// A PNG read row by row costs its inflating, libpng's unfiltering of those rows across their
// whole width (which zlib alone does not do, and which is most of the rest), and little more.
constexpr double kPngRowsRatioGoal = 4.0;

// The rows of the main window's picture area, as the reader shows them (its twips at 15 a pixel).
constexpr int kVisibleRows = ct::layout::frmmaint::kHeight / 15;

struct Hostile {
    std::string name;
    std::string file;
    std::function<void(const QString& path)> write;
    // For an RGB PNG read row by row: its width, so that its floor adds zlib alone inflating
    // its rows down to the window's edge; 0 for any other picture.
    int png_row_width = 0;
};

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

std::vector<Hostile> hostile_pictures() {
    const PngKind rgb{PNG_COLOR_TYPE_RGB, 8, false, false};
    const PngKind interlaced{PNG_COLOR_TYPE_RGB, 8, true, false};
    return {
        {"8000 × 8000 JPEG", "a.jpg",
         [](const QString& p) { write_jpeg(p, 8000, 8000, false, false); }},
        {"10000 × 10000 JPEG (100 MP)", "a.jpg",
         [](const QString& p) { write_jpeg(p, 10000, 10000, false, false); }},
        {"8000 × 8000 progressive JPEG (refused)", "a.jpg",
         [](const QString& p) { write_jpeg(p, 8000, 8000, true, false); }},
        {"6000 × 6000 PNG", "a.png", [rgb](const QString& p) { write_png(p, 6000, 6000, rgb); },
         6000},
        {"10000 × 10000 PNG (100 MP)", "a.png",
         [rgb](const QString& p) { write_png(p, 10000, 10000, rgb); }, 10000},
        {"6000 × 6000 interlaced PNG", "a.png",
         [interlaced](const QString& p) { write_png(p, 6000, 6000, interlaced); }},
        {"30000 × 30000 PNG of one colour", "a.png",
         [](const QString& p) { write_black_png(p, 30000, 30000, false); }, 30000},
        {"30000 × 30000 interlaced PNG of one colour", "a.png",
         [](const QString& p) { write_black_png(p, 30000, 30000, true); }},
        {"PNG header claiming 30000 × 30000 (refused)", "a.png",
         [](const QString& p) { write_bytes(p, png_claiming(30000, 30000)); }},
        {"50 MB SVG of simple shapes (refused)", "a.svg",
         [](const QString& p) {
             QByteArray body;
             while (body.size() < 50'000'000)
                 body += "<rect x=\"1\" y=\"1\" width=\"9\" height=\"9\"/>\n";
             write_bytes(p, svg_of(body, 1000));
         }},
        {"SVG of 3,990 translucent rectangles over the window (given up)", "a.svg",
         [](const QString& p) {
             QByteArray body;
             for (int i = 0; i < 3990; ++i)
                 body += "<rect width=\"1000\" height=\"1000\" fill-opacity=\"0.5\" fill=\"#" +
                         QByteArray::number(0x100000 + 37 * i, 16) + "\"/>";
             write_bytes(p, svg_of(body, 1000));
         }},
        {"SVG of ten nested levels of ten <use> (refused)", "a.svg",
         [](const QString& p) { write_bytes(p, use_bomb()); }},
    };
}

// A working folder whose test shows small.png at А1 and `file` at А2.
void make_folder(const fs::path& root, const std::string& file) {
    fs::create_directories(root / "tests");
    fs::create_directories(root / "testback");
    const auto line = [](const char* label, const std::string& picture) {
        std::string l = std::string(" ") + label + " ";  // the label is Windows-1251 "А1"/"А2"
        l.resize(849, ' ');
        return l + picture;
    };
    std::FILE* t = std::fopen((root / "tests/t.txt").c_str(), "wb");
    std::string text = line("\xC0\x31", "small.png") + "\r\n" + line("\xC0\x32", file) + "\r\n";
    for (int i = 2; i < 79; ++i) text += "\r\n";
    text += "30\r\n";
    std::fwrite(text.data(), 1, text.size(), t);
    std::fclose(t);
    write_png(QString::fromStdString((root / "tests/small.png").string()), 40, 30,
              {PNG_COLOR_TYPE_RGB, 8, false, false});
}

// The least time that reaching the window's bottom edge of an RGB PNG `width` wide can take:
// zlib alone inflating its data (the IDAT chunks in turn) until those rows are out, the best of
// `runs`. What the reader adds beyond it is libpng's unfiltering and the copy of the part shown.
double inflate_rows_ns(const fs::path& file, int width, int runs) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::vector<unsigned char> bytes;
    for (int c; f && (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
    if (f) std::fclose(f);
    std::vector<unsigned char> data;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length =
            std::size_t{bytes[at]} << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        if (std::string(bytes.begin() + at + 4, bytes.begin() + at + 8) == "IDAT")
            data.insert(data.end(), bytes.begin() + at + 8, bytes.begin() + at + 8 + length);
        at += 12 + length;
    }
    const std::size_t row_bytes = 1 + 3 * static_cast<std::size_t>(width);
    std::vector<unsigned char> row(row_bytes);
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        z_stream z{};
        inflateInit(&z);
        z.next_in = data.data();
        z.avail_in = static_cast<uInt>(data.size());
        for (int r = 0; r < kVisibleRows; ++r) {
            z.next_out = row.data();
            z.avail_out = static_cast<uInt>(row.size());
            if (inflate(&z, Z_SYNC_FLUSH) != Z_OK) break;
        }
        inflateEnd(&z);
        const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count());
        best = run == 0 ? ns : std::min(best, ns);
    }
    return best;
}

struct Runs {
    double longest_ns = 0;
    double most_bytes = 0;
};

Runs measure(const fs::path& probe, const fs::path& root, int runs) {
    Runs r;
    const std::string command =
        "QT_QPA_PLATFORM=offscreen '" + probe.string() + "' '" + root.string() + "' 2>/dev/null";
    for (int i = 0; i < runs; ++i) {
        std::FILE* out = popen(command.c_str(), "r");
        long long ns = 0;
        long before = 0, after = 0;
        const bool read = out && std::fscanf(out, "%lld %ld %ld", &ns, &before, &after) == 3;
        if (out) pclose(out);
        if (!read) {
            std::cerr << "probe_picture failed in " << root << "\n";
            std::exit(1);
        }
        r.longest_ns = std::max(r.longest_ns, static_cast<double>(ns));
        r.most_bytes = std::max(r.most_bytes, 1024.0 * static_cast<double>(after - before));
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    const fs::path probe = fs::canonical("/proc/self/exe").parent_path() / "probe_picture";
    const ct::test::TempFolder folder;
    const fs::path& scratch = folder.path();

    const fs::path small = scratch / "floor";
    make_folder(small, "small.png");
    const Runs floor = measure(probe, small, runs);

    for (const Hostile& h : hostile_pictures()) {
        const fs::path root = scratch / "picture";
        fs::remove_all(root);
        make_folder(root, h.file);
        h.write(QString::fromStdString((root / "tests" / h.file).string()));
        const Runs r = measure(probe, root, runs);
        const bool memory_met = r.most_bytes <= kMemoryGoal;
        // PNG rows against the click on a small picture plus inflating the rows alone.
        const double own_floor =
            h.png_row_width > 0
                ? floor.longest_ns + inflate_rows_ns(root / "tests" / h.file, h.png_row_width, runs)
                : floor.longest_ns;
        print_row({"question picture: " + h.name + ", longest click" +
                       (h.png_row_width > 0 ? " (floor: + inflating its rows alone)" : ""),
                   {r.longest_ns, own_floor, r.longest_ns / own_floor},
                   h.png_row_width > 0 ? kPngRowsRatioGoal : 0,
                   kClickGoalNs,
                   "+" + bytes_text(std::max(0.0, r.most_bytes)) +
                       " peak RSS over the same run before it (≤ 64 MiB: " +
                       (memory_met ? "yes" : "NO") + ")"});
    }
    return 0;
}
