// The bordered boxes of the main window drawn whole at the scale the program runs at: CTest runs
// this program at 100 %, 125 % and 150 % (QT_SCALE_FACTOR), where a one-pixel line falls between
// device pixels.
#include <QTest>

#include "tests/support/fixtures.h"
#include "tests/support/windows_fixture.h"
#include "ui/frmmaint.h"

using namespace ct::test;

namespace {

bool dark(const QColor& c) { return c.red() < 64 && c.green() < 64 && c.blue() < 64; }

// Whether a line of dark pixels runs along the whole edge: within a device pixel of where the
// box's edge falls, one row (or column) is dark from end to end, corners aside.
bool edge_whole(const QImage& shot, QLine along, bool horizontal) {
    for (int shift = -1; shift <= 1; ++shift) {
        bool whole = true;
        if (horizontal) {
            const int y = along.y1() + shift;
            for (int x = along.x1() + 2; x <= along.x2() - 2 && whole; ++x)
                whole = dark(shot.pixelColor(x, y));
        } else {
            const int x = along.x1() + shift;
            for (int y = along.y1() + 2; y <= along.y2() - 2 && whole; ++y)
                whole = dark(shot.pixelColor(x, y));
        }
        if (whole) return true;
    }
    return false;
}

}  // namespace

class TestBorders : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void every_edge_is_drawn() {
        WindowsFixture f;
        f.folder.write_test("t.txt", test_lines(slot_range(0, 69)));
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        const QImage shot = f.main().grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        QStringList boxes{"Label6", "Label7", "Label12", "Label8"};
        for (const int slot : {0, 1, 29, 30, 59, 60, 69})
            boxes << QStringLiteral("Label5_%1").arg(slot);
        for (const QString& name : boxes) {
            const QWidget* box = f.find<QWidget>(name);
            QVERIFY(box->isVisible());
            const QRectF logical(box->geometry());
            const int left = qRound(logical.left() * dpr);
            const int top = qRound(logical.top() * dpr);
            const int right = qRound((logical.left() + logical.width()) * dpr) - 1;
            const int bottom = qRound((logical.top() + logical.height()) * dpr) - 1;
            const struct {
                const char* edge;
                QLine along;
                bool horizontal;
            } edges[] = {{"top", {left, top, right, top}, true},
                         {"bottom", {left, bottom, right, bottom}, true},
                         {"left", {left, top, left, bottom}, false},
                         {"right", {right, top, right, bottom}, false}};
            for (const auto& e : edges)
                QVERIFY2(edge_whole(shot, e.along, e.horizontal),
                         qPrintable(
                             QStringLiteral("%1: %2 edge at scale %3").arg(name, e.edge).arg(dpr)));
        }
    }
};

QTEST_MAIN(TestBorders)
#include "borders_test.moc"
