// One picture opened in a question through the real main window, in a process of its own: the
// working folder (argv[1]) holds a test whose А1 shows a small picture and А2 the one measured.
// Prints the time of the click on А2 and the peak resident memory before it and after it (the
// drawing of an SVG given up still finishes on its own thread, so "after" waits for it).
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <chrono>
#include <cstdio>

#include "bench/first_paint.h"
#include "bench/probe.h"
#include "picture/svg_drawing.h"
#include "ui/frmmaint.h"
#include "ui/window_set.h"

using namespace ct::ui;

namespace {

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const auto quiet = [](QWidget*, const QString&) {};
    WindowSet windows(ct::Workplace{argv[1]}, Platform{[](int) {}, quiet, quiet});
    frmmaint& main = windows.main();
    main.show();
    if (!wait_for_paint(&main)) return 1;
    auto* list = main.findChild<QListWidget*>(QStringLiteral("File1"));
    const auto items = list->findItems(QStringLiteral("t.txt"), Qt::MatchExactly);
    if (items.isEmpty()) return 1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
    click(main.findChild<QWidget*>(QStringLiteral("Label6")));
    click(main.findChild<QWidget*>(QStringLiteral("Label5_0")));
    QCoreApplication::processEvents();

    QWidget* second = main.findChild<QWidget*>(QStringLiteral("Label5_1"));
    const long before = peak_rss_kib();
    const auto start = std::chrono::steady_clock::now();
    click(second);
    const auto took = std::chrono::steady_clock::now() - start;
    ct::picture::finish_drawing();
    const long after = peak_rss_kib();
    std::printf(
        "%lld %ld %ld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()),
        before, after);
    return 0;
}
