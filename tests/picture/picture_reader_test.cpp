// The one picture reader: the part of a picture inside the window, pixel for pixel what a full
// decode has there, for any JPEG or PNG up to camera sizes; refusals, with their reasons, for
// pictures over a budget, whatever Qt's own plugins would do with them.

#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QtTest>

#include "picture/picture_reader.h"
#include "picture/svg_drawing.h"
#include "tests/support/fixtures.h"
#include "tests/support/picture_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/windows_fixture.h"

using namespace ct::test;

Q_DECLARE_METATYPE(PngKind)

namespace {

// Larger than the window both ways, so that the part inside it is what is read.
const QSize kJustOver = ct::picture::visible_area() + QSize(61, 47);

QImage on_screen(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What Qt's decoder gives for the whole picture, cut to the window.
QImage full_decode_in_window(const QString& path) {
    // Qt's limit is the whole process's: lifted for this decode only.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const QImage whole = QImageReader(path).read();
    QImageReader::setAllocationLimit(limit);
    return on_screen(
        whole.copy(QRect(QPoint(0, 0), ct::picture::visible_area()).intersected(whole.rect())));
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray gzip(const QByteArray& bytes) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

bool svg_plugin() { return QImageReader::supportedImageFormats().contains("svg"); }

}  // namespace

class TestPictureReader : public QObject {
    Q_OBJECT

    ct::test::TempFolder m_dir;
    QString path(const QString& name) const {
        return QString::fromStdString(
            ct::utf8_from_path(m_dir.path() / ct::path_from_utf8(name.toStdString())));
    }

  private Q_SLOTS:
    void png_part_equals_full_decode_data() {
        QTest::addColumn<PngKind>("kind");
        QTest::newRow("rgb") << PngKind{PNG_COLOR_TYPE_RGB, 8, false, false};
        QTest::newRow("rgba") << PngKind{PNG_COLOR_TYPE_RGBA, 8, false, false};
        QTest::newRow("grey") << PngKind{PNG_COLOR_TYPE_GRAY, 8, false, false};
        QTest::newRow("grey, one bit") << PngKind{PNG_COLOR_TYPE_GRAY, 1, false, false};
        QTest::newRow("grey and alpha") << PngKind{PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false};
        QTest::newRow("palette") << PngKind{PNG_COLOR_TYPE_PALETTE, 8, false, false};
        QTest::newRow("palette with alphas") << PngKind{PNG_COLOR_TYPE_PALETTE, 8, false, true};
        QTest::newRow("rgb, black transparent") << PngKind{PNG_COLOR_TYPE_RGB, 8, false, true};
        QTest::newRow("rgba, 16 bits") << PngKind{PNG_COLOR_TYPE_RGBA, 16, false, false};
        QTest::newRow("grey, 16 bits") << PngKind{PNG_COLOR_TYPE_GRAY, 16, false, false};
        QTest::newRow("interlaced rgb") << PngKind{PNG_COLOR_TYPE_RGB, 8, true, false};
        QTest::newRow("interlaced rgba, 16 bits") << PngKind{PNG_COLOR_TYPE_RGBA, 16, true, false};
        QTest::newRow("interlaced palette") << PngKind{PNG_COLOR_TYPE_PALETTE, 8, true, true};
    }
    void png_part_equals_full_decode() {
        QFETCH(PngKind, kind);
        const QString file = path(QStringLiteral("p.png"));
        write_png(file, kJustOver.width(), kJustOver.height(), kind);
        const ct::picture::Picture p = ct::picture::read_picture(file);
        QVERIFY2(p.refusal.isEmpty(), qPrintable(p.refusal));
        QCOMPARE(p.size, kJustOver);
        QCOMPARE(p.image.size(), ct::picture::visible_area());
        QCOMPARE(on_screen(p.image), full_decode_in_window(file));
    }

    void qt_decoded_part_equals_full_decode_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::newRow("baseline jpeg") << "jpeg" << kJustOver;
        QTest::newRow("progressive jpeg") << "progressive jpeg" << kJustOver;
        QTest::newRow("grey jpeg") << "grey jpeg" << kJustOver;
        QTest::newRow("small jpeg") << "jpeg" << QSize(40, 30);
        QTest::newRow("ppm") << "ppm" << kJustOver;
        QTest::newRow("bmp") << "bmp" << kJustOver;
        QTest::newRow("small png") << "png" << QSize(40, 30);
    }
    void qt_decoded_part_equals_full_decode() {
        QFETCH(QString, format);
        QFETCH(QSize, size);
        const QString file = path(QStringLiteral("q.") + format.section(' ', -1));
        if (format.endsWith("jpeg")) {
            write_jpeg(file, size.width(), size.height(), format.startsWith("progressive"),
                       format.startsWith("grey"));
        } else {
            QImage image(size, QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, pattern(x, y));
            QVERIFY(image.save(file, format.toLatin1()));
        }
        const ct::picture::Picture p = ct::picture::read_picture(file);
        QVERIFY2(p.refusal.isEmpty(), qPrintable(p.refusal));
        QCOMPARE(p.size, size);
        QCOMPARE(on_screen(p.image), full_decode_in_window(file));
    }

    // Camera-sized pictures in a question: their top-left corner is shown, where Qt alone
    // refused them and the previous question's picture stayed.
    void camera_sized_pictures_show_their_corner_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("8000 x 8000 JPEG") << "big.jpg";
        QTest::newRow("6000 x 6000 PNG") << "big.png";
    }
    void camera_sized_pictures_show_their_corner() {
        QFETCH(QString, name);
        WindowsFixture f;
        const QString tests = QString::fromStdString((f.folder.root() / "tests").string());
        const QString file = tests + '/' + name;
        if (name.endsWith("jpg")) {
            write_jpeg(file, 8000, 8000, false, false);
        } else {
            write_png(file, 6000, 6000, {PNG_COLOR_TYPE_RGB, 8, false, false});
        }
        write_png(tests + "/small.png", 40, 30, {PNG_COLOR_TYPE_RGB, 8, false, false});
        auto lines = ct::test::test_lines({0, 1});
        lines[0] = ct::test::question_line({.label = "А1 ", .picture = "small.png"});
        lines[1] = ct::test::question_line({.label = "А2 ", .picture = name.toStdString()});
        f.folder.write_test("t.txt", lines);
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        f.click("Label5_0");
        f.click("Label5_1");

        const QImage shown = f.find<QLabel>("Image1")->pixmap().toImage();
        QCOMPARE(shown.size(), ct::picture::visible_area());
        const int tolerance = name.endsWith("jpg") ? 6 : 0;  // JPEG is lossy
        for (const QPoint at : {QPoint(0, 0), QPoint(17, 5), QPoint(300, 200), QPoint(645, 566)}) {
            const QRgb want = pattern(at.x(), at.y()), got = shown.pixel(at);
            QVERIFY2(std::abs(qRed(got) - qRed(want)) <= tolerance &&
                         std::abs(qGreen(got) - qGreen(want)) <= tolerance &&
                         std::abs(qBlue(got) - qBlue(want)) <= tolerance,
                     qPrintable(QStringLiteral("(%1, %2): %3 for %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(got, 8, 16)
                                    .arg(want, 8, 16)));
        }
    }

    // A PNG is read down to the window's bottom edge and no further: a picture of any height
    // costs those rows, and damage below them goes unseen, as in a JPEG.
    void png_is_read_down_to_the_window_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("30000 x 30000, 2.6 MB") << "huge";
        QTest::newRow("cut short below the window") << "cut";
    }
    void png_is_read_down_to_the_window() {
        QFETCH(QString, kind);
        const QString file = path(QStringLiteral("d.png"));
        QSize size(30000, 30000);
        if (kind == "huge") {
            write_black_png(file, size.width(), size.height(), false);
        } else {
            size = QSize(700, 2400);
            write_png(file, size.width(), size.height(), {PNG_COLOR_TYPE_RGB, 8, false, false});
            QFile f(file);
            QVERIFY(f.resize(f.size() / 2));
        }
        const ct::picture::Picture p = ct::picture::read_picture(file);
        QVERIFY2(p.refusal.isEmpty(), qPrintable(p.refusal));
        QCOMPARE(p.size, size);
        QCOMPARE(p.image.size(), ct::picture::visible_area());
        const QPoint corner(645, 566);
        QCOMPARE(on_screen(p.image).pixel(corner),
                 kind == "huge" ? qRgb(0, 0, 0) : pattern(corner.x(), corner.y()) | 0xFF000000);
    }

    // Over a budget, a picture is refused before any decoder holds it, with the reason a teacher
    // needs, and before Qt's SVG module is asked, so that it holds with or without it.
    void over_budget_is_refused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("50 MB SVG") << "svg 50MB"
                                   << "SVG длиннее 1024 КиБ";
        QTest::newRow("svgz inflating past the limit") << "svgz bomb"
                                                       << "SVG длиннее 1024 КиБ";
        QTest::newRow("nested <use>") << "use bomb"
                                      << "SVG слишком сложный";
        QTest::newRow("<use> of its own group") << "use cycle"
                                                << "SVG слишком сложный";
        QTest::newRow("long path") << "long path"
                                   << "SVG слишком сложный";
        QTest::newRow("much text") << "much text"
                                   << "SVG слишком сложный";
        QTest::newRow("8000 x 8000 progressive JPEG")
            << "progressive"
            << "прогрессивный JPEG 8000 × 8000 занял бы при чтении 184 МиБ";
        QTest::newRow("PNG cut short") << "cut png"
                                       << "рисунок PNG не читается";
        // Every pass but the last lies before the rows the window needs of the last.
        QTest::newRow("30000 x 30000 interlaced PNG")
            << "interlaced png"
            << "рисунок PNG не читается: чересстрочный рисунок 30000 × 30000 пришлось бы "
               "распаковать почти целиком";
        QTest::newRow("PNG rows of 40000 pixels")
            << "wide png"
            << "рисунок PNG не читается: рисунок 40000 × 600 слишком велик";
        QTest::newRow("BMP of 21 megapixels") << "wide bmp"
                                              << "рисунок 7000 × 3000 слишком велик";
        QTest::newRow("text") << "text"
                              << "файл не похож на рисунок";
    }
    void over_budget_is_refused() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString file = path(QStringLiteral("r.svg"));
        if (kind == "svg 50MB") {
            QByteArray body;
            const QByteArray shape =
                "<rect x=\"1\" y=\"1\" width=\"9\" height=\"9\" fill=\"#123\"/>\n";
            body.reserve(50'000'000);
            while (body.size() < 50'000'000) body += shape;
            write_file(file, svg_of(body, 400));
        } else if (kind == "svgz bomb") {
            file = path(QStringLiteral("r.svgz"));
            write_file(file, gzip(svg_of("<!--" + QByteArray(8 << 20, ' ') + "-->")));
        } else if (kind == "use bomb") {
            write_file(file, use_bomb());
        } else if (kind == "long path") {
            QByteArray d = "M0 0";
            for (int i = 0; i < 120'000; ++i) d += " L" + QByteArray::number(i % 997) + " 5";
            write_file(file, svg_of("<path d=\"" + d + "\"/>"));
        } else if (kind == "much text") {
            write_file(file, svg_of("<text y=\"50\">" + QByteArray(5000, 'W') + "</text>"));
        } else if (kind == "use cycle") {
            write_file(file, svg_of("<g id=\"a\"><rect width=\"1\" height=\"1\"/>"
                                    "<use xlink:href=\"#a\"/></g>"));
        } else if (kind == "progressive") {
            file = path(QStringLiteral("r.jpg"));
            write_jpeg(file, 8000, 8000, true, false);
        } else if (kind == "cut png") {
            file = path(QStringLiteral("r.png"));
            write_png(file, 800, 800, {PNG_COLOR_TYPE_RGB, 8, false, false});
            QFile f(file);
            QVERIFY(f.resize(f.size() / 4));  // within the rows the window shows
        } else if (kind == "interlaced png") {
            file = path(QStringLiteral("r.png"));
            write_black_png(file, 30000, 30000, true);
        } else if (kind == "wide png") {
            file = path(QStringLiteral("r.png"));
            write_black_png(file, 40000, 600, false);
        } else if (kind == "wide bmp") {
            // An 8-bit BMP's header, its palette and no rows: refused by its size alone.
            file = path(QStringLiteral("r.bmp"));
            QByteArray bmp(54 + 1024, '\0');
            const auto put = [&bmp](int at, quint32 v, int bytes) {
                for (int i = 0; i < bytes; ++i) bmp[at + i] = char((v >> (8 * i)) & 0xFF);
            };
            bmp[0] = 'B', bmp[1] = 'M';
            put(2, 54 + 1024 + 7000u * 3000u, 4);
            put(10, 54 + 1024, 4);
            put(14, 40, 4);
            put(18, 7000, 4);
            put(22, 3000, 4);
            put(26, 1, 2);
            put(28, 8, 2);
            write_file(file, bmp);
        } else {
            file = path(QStringLiteral("r.txt"));
            write_file(file, "Это не рисунок.\r\n");
        }
        QElapsedTimer timer;
        timer.start();
        const ct::picture::Picture p = ct::picture::read_picture(file);
        QVERIFY(p.image.isNull());
        QVERIFY2(p.refusal.startsWith(reason), qPrintable(p.refusal));
        qInfo("refused in %lld ms: %s", static_cast<long long>(timer.elapsed()),
              qPrintable(p.refusal));
    }

    // A drawing that takes longer than a click may wait is given up, and the next SVG is not
    // started while it still runs; both behave as pictures that cannot be decoded.
    void slow_svg_is_given_up() {
        if (!svg_plugin()) QSKIP("Qt's SVG module is not installed here");
        QByteArray body;
        for (int i = 0; i < 3990; ++i)
            body += "<rect width=\"1000\" height=\"1000\" fill-opacity=\"0.5\" fill=\"#" +
                    QByteArray::number(0x100000 + 37 * i, 16) + "\"/>";
        const QString slow = path(QStringLiteral("slow.svg")),
                      quick = path(QStringLiteral("q.svg"));
        write_file(slow, svg_of(body, 1000));
        write_file(quick, svg_of("<rect width=\"10\" height=\"10\"/>"));
        const ct::picture::Picture first = ct::picture::read_picture(slow);
        const ct::picture::Picture second = ct::picture::read_picture(quick);
        ct::picture::finish_drawing();
        const ct::picture::Picture third = ct::picture::read_picture(quick);
        QVERIFY(first.image.isNull());
        QVERIFY2(first.refusal.startsWith("SVG рисуется дольше 120 мс"), qPrintable(first.refusal));
        QVERIFY(second.image.isNull());
        QVERIFY2(second.refusal.startsWith("ещё рисуется предыдущий SVG"),
                 qPrintable(second.refusal));
        QVERIFY2(third.refusal.isEmpty(), qPrintable(third.refusal));
        QCOMPARE(third.image.size(), QSize(100, 100));
    }

    // Within the budget an SVG is drawn, its part inside the window only; compressed alike.
    void svg_within_budget_is_shown_data() {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("svg") << false;
        QTest::newRow("svgz") << true;
    }
    void svg_within_budget_is_shown() {
        QFETCH(bool, compressed);
        if (!svg_plugin()) QSKIP("Qt's SVG module is not installed here");
        const QString file = path(compressed ? QStringLiteral("s.svgz") : QStringLiteral("s.svg"));
        const QByteArray text =
            svg_of("<rect width=\"30000\" height=\"30000\" fill=\"#0a0\"/>", 30000);
        write_file(file, compressed ? gzip(text) : text);
        const ct::picture::Picture p = ct::picture::read_picture(file);
        QVERIFY2(p.refusal.isEmpty(), qPrintable(p.refusal));
        QCOMPARE(p.size, QSize(30000, 30000));
        QCOMPARE(p.image.size(), ct::picture::visible_area());
        QCOMPARE(p.image.pixelColor(600, 500), QColor(0, 0xAA, 0));
    }
};

QTEST_MAIN(TestPictureReader)
#include "picture_reader_test.moc"
