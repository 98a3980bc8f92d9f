// What the windows add on top of the toolkit: the test list filled from a big folder, and the
// results window opened at the end of a run, each against the toolkit's bare equivalent.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/first_paint.h"
#include "bench/heap_meter.h"
#include "bench/report.h"
#include "layout/frmmaint.h"
#include "layout/frmres.h"
#include "ui/click_label.h"
#include "ui/file_list.h"
#include "ui/fonts.h"
#include "ui/frmmaint.h"
#include "ui/frmres.h"
#include "ui/pixel_rect.h"
#include "ui/window_set.h"

using namespace ct::ui;

namespace {

constexpr int kManyTests = 10000;
constexpr double kClickBudgetNs = 16e6;

struct Folder {
    BenchFolder folder;
    QString tests = QString::fromStdString(folder.place().tests().string());
    Folder() { folder.write_many_tests(kManyTests); }
};

const Folder& folder() {
    static const Folder f;
    return f;
}

// The test list as the main window places it, shown, so that filling it includes laying out and
// painting the rows that come into view.
struct TestList {
    FileList list{QStringLiteral("*.txt*"), ct::layout::frmmaint::kTestListRows};
    TestList() {
        list.setGeometry(pixel_rect(ct::layout::frmmaint::kTestList));
        list.setFont(times_font(9.75, true));
        list.show();
        wait_for_paint(&list);
    }
    void operator()() {
        list.set_folder(folder().tests);
        wait_for_paint(list.viewport());
    }
};

// The floor: the folder's names as the standard library lists them.
std::vector<std::string> bare_listing() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder().folder.place().tests()))
        names.push_back(entry.path().filename().string());
    return names;
}

void list_tests(benchmark::State& st) {
    TestList ours;
    side_by_side(st, ours, [] { benchmark::DoNotOptimize(bare_listing()); });
    if (ours.list.count() != kManyTests) st.SkipWithError("the list is not full");
}

const std::vector<int> kSeries{3, 6, 7, 10, 11, 14, 13, 16, 19, 20, 23, 24, 27, 26};

// Opening the results window the way the program does it at the end of a run.
struct Results {
    frmres* window = nullptr;
    void operator()() {
        window = new frmres();
        window->show_results(kSeries, QStringLiteral("48"));
        window->show();
        wait_for_paint(window);
    }
    void close() {
        delete window;
        window = nullptr;
    }
};

// The floor: a tool window of the same size with nothing in it.
struct BareTool {
    QWidget* window = nullptr;
    void operator()() {
        window = new QWidget(nullptr, Qt::Tool);
        window->setFixedSize(ct::layout::px(ct::layout::frmres::kWidth),
                             ct::layout::px(ct::layout::frmres::kHeight));
        window->show();
        wait_for_paint(window);
    }
    void close() {
        delete window;
        window = nullptr;
    }
};

void open_results(benchmark::State& st) {
    Results ours;
    BareTool floor;
    side_by_side(
        st, ours, floor, [&] { ours.close(); }, [&] { floor.close(); });
}

BENCHMARK(list_tests)->Name("list")->UseManualTime();
BENCHMARK(open_results)->Name("results")->UseManualTime();

// The first results window of a program, opened the way a finish opens it, after the main window
// has painted: what the window itself loads for the first time (its faces, its styles) is in it.
double first_results_ns() {
    WindowSet windows(folder().folder.place());
    windows.main().show();
    wait_for_paint(&windows.main());
    const auto start = std::chrono::steady_clock::now();
    windows.show_results(kSeries, QStringLiteral("48"));
    wait_for_paint(windows.results());
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
}

// The first "Загрузить" of a program on a full test, from the click until its slots are painted,
// with the deliberate pause left out; and, before it, the step right after the main window's first
// frame (the controls hidden at start-up, the window icon, the results window's faces).
struct FirstLoad {
    double after_first_frame_ns = 0;
    double click_ns = 0;
};

FirstLoad first_load() {
    BenchFolder folder;
    folder.write_full_test("t.txt");
    Platform platform = Platform::desktop();
    platform.pause = [](int) {};
    WindowSet windows(folder.place(), platform);
    frmmaint& main = windows.main();
    using Clock = std::chrono::steady_clock;
    Clock::time_point painted, followed;
    new FirstPaint(&main, [&painted] { painted = Clock::now(); });
    QObject::connect(&main, &frmmaint::first_painted, &main,
                     [&followed] { followed = Clock::now(); });
    main.show();
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (followed == Clock::time_point() && Clock::now() < deadline)
        QCoreApplication::processEvents();
    if (painted == Clock::time_point() || followed == Clock::time_point()) return {};
    FirstLoad took;
    took.after_first_frame_ns =
        std::chrono::duration<double, std::nano>(followed - painted).count();

    main.findChild<QListWidget*>(QStringLiteral("File1"))->setCurrentRow(0);
    auto* load = main.findChild<ClickLabel*>(QStringLiteral("Label6"));
    const auto start = Clock::now();
    Q_EMIT load->clicked();
    if (!wait_for_paint(main.findChild<QWidget*>(QStringLiteral("Label5_69")))) return {};
    took.click_ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return took;
}

std::string kept(const std::function<void()>& work) {
    return bytes_text(static_cast<double>(kept_heap(work))) + " heap kept";
}

std::string list_memory() {
    FileList list{QStringLiteral("*.txt*"), ct::layout::frmmaint::kTestListRows};
    std::vector<std::string> names;
    return kept([&] { list.set_folder(folder().tests); }) + " (floor " +
           bytes_text(static_cast<double>(kept_heap([&] { names = bare_listing(); }))) + ")";
}

std::string results_memory() {
    Results ours;
    ours();  // the fonts and styles a first window loads are the program's, not the window's
    ours.close();
    BareTool floor;
    const std::string text =
        kept(ours) + " (floor " + bytes_text(static_cast<double>(kept_heap(floor))) + ")";
    ours.close();
    floor.close();
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    // The results window brings itself to the front, which the headless platform cannot do and
    // says so on every opening.
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text != QLatin1String("This plugin does not support raise()"))
                qt_message_output(type, context, text);
        });
    QApplication app(argc, argv);
    // Each first in a program: the load before the results window, whose main window would
    // otherwise have warmed the faces and styles that the load's first showing meets.
    const FirstLoad first = first_load();
    folder();  // the folder is made once, before anything is timed
    const double first_results = first_results_ns();
    Collector c;
    run_benchmarks(&argc, argv, c);
    const Row rows[] = {
        {"fill the test list from 10,000 files", c.timing("list"), 2, 0, list_memory()},
        {"open the results window", c.timing("results"), 0, kClickBudgetNs, results_memory()},
        {"open the results window, first time in a program",
         {first_results, 0, 0},
         0,
         kClickBudgetNs,
         ""},
        {"right after the first frame of `frmmaint`: its hidden controls, icon, results faces",
         {first.after_first_frame_ns, 0, 0},
         0,
         kClickBudgetNs,
         ""},
        {"first \"Загрузить\" in a program, 70 slots until painted, beyond its 500 ms pause",
         {first.click_ns, 0, 0},
         0,
         kClickBudgetNs,
         ""},
    };
    for (const Row& row : rows) {
        if (row.value.ours > 0) print_row(row);
    }
    return c.failed() ? 1 : 0;
}
