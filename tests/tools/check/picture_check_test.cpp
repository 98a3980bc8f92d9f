// The picture check decodes each picture with the trainer's own reader: what the trainer cannot
// show is an error with the reason, what it shows passes, and one wider or taller than Image1's
// space is a warning giving both sizes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <functional>

#include "tests/tools/tool_fixture.h"
#include "tools/check/test_checks.h"

namespace ct::tool::testing {
namespace {

std::string png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string svg(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\">" + body +
           "</svg>";
}

struct PictureRow {
    const char* name;
    std::function<std::string()> bytes;
    bool needs_svg_module;
    int findings;          // 0 or 1
    Level level;           // of the one finding
    std::string fragment;  // a telling part of its message
};

const std::vector<PictureRow>& rows() {
    static const std::vector<PictureRow> table = {
        {"fits", [] { return png(232, 288); }, false, 0, Level::Warning, ""},
        {"wider_than_image1", [] { return png(300, 100); }, false, 1, Level::Warning,
         "рисунок «p.png» размером 300 × 100 точек больше места для рисунка (232 × 288 точек, "
         "3480 × 4320 твипов): он зайдёт под текст вопроса"},
        {"taller_than_image1", [] { return png(100, 300); }, false, 1, Level::Warning,
         "размером 100 × 300 точек"},
        {"truncated_png",
         [] {
             const std::string whole = png(200, 150);
             return whole.substr(0, whole.size() / 2);
         },
         false, 1, Level::Error, "рисунок «p.png» программа не покажет: рисунок PNG не читается"},
        {"only_a_signature", [] { return std::string("\x89PNG\r\n\x1a\n"); }, false, 1,
         Level::Error, "программа не покажет"},
        {"text", [] { return std::string("не рисунок"); }, false, 1, Level::Error,
         "программа не покажет: файл не похож на рисунок"},
        {"svg_shown", [] { return svg("<rect width=\"10\" height=\"10\"/>"); }, true, 0,
         Level::Warning, ""},
        {"svg_too_long", [] { return svg("<!--" + std::string(2 << 20, ' ') + "-->"); }, false, 1,
         Level::Error, "программа не покажет: SVG длиннее 1024 КиБ"},
    };
    return table;
}

class PictureFile : public ::testing::TestWithParam<PictureRow> {};

TEST_P(PictureFile, IsJudgedAsTheTrainerShowsIt) {
    const auto& row = GetParam();
    if (row.needs_svg_module && !QImageReader::supportedImageFormats().contains("svg"))
        GTEST_SKIP() << "Qt's SVG module is not installed here";
    GoodTest t = good_test();
    t.lines[1].resize(849);
    t.lines[1] += "p.png";
    TempFolder folder;
    folder.write("p.png", row.bytes());
    folder.write("p.alt", "Рисунок");
    const auto found = check_written(folder, t.bytes(), t.inc_bytes()).sorted();
    std::string all;
    for (const auto& d : found) all += format_text(d) + "\n";
    ASSERT_EQ(found.size(), static_cast<std::size_t>(row.findings)) << all;
    if (row.findings == 0) return;
    EXPECT_EQ(found[0].line, 2) << all;
    EXPECT_EQ(found[0].column, 850) << all;
    EXPECT_EQ(found[0].level, row.level) << all;
    EXPECT_NE(found[0].message.find(row.fragment), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Check, PictureFile, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture shown without a teacher's words is a warning naming the file to write them in;
// words in either encoding of the tests satisfy it, blanks do not.
TEST(PictureWords, AreWarnedWhenMissing) {
    const struct {
        const char* alt;  // nullptr: no companion file
        bool warned;
    } rows[] = {
        {nullptr, true}, {" \r\n", true}, {"Треугольник", false}, {"\xD1\xF5\xE5\xEC\xE0", false}};
    for (const auto& row : rows) {
        TempFolder folder;
        if (row.alt) folder.write("graph.alt", row.alt);
        GoodTest t = good_test();
        folder.write("graph.png", tiny_png());
        const auto path = folder.write("t.txt", t.bytes());
        folder.write("t.inc", t.inc_bytes());
        Report report;
        check_test(path, "t.txt", report);
        std::string all;
        for (const auto& d : report.sorted()) all += format_text(d) + "\n";
        const bool warned =
            all.find(
                "у рисунка «graph.png» нет описания словами для незрячего ученика: напишите "
                "его в файле «graph.alt» рядом с рисунком") != std::string::npos;
        EXPECT_EQ(warned, row.warned) << (row.alt ? row.alt : "none") << "\n" << all;
    }
}

}  // namespace
}  // namespace ct::tool::testing
