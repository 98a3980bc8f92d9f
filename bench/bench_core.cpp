// The handlers a click runs, each timed against the plainest loop that reads what it must read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_folder.h"
#include "finishing.h"
#include "heap_meter.h"
#include "judging.h"
#include "loading.h"
#include "opening.h"
#include "quiet_desk.h"
#include "report.h"

namespace {

constexpr int kLastSlot = ct::kSlotCount - 1;  // В10, the slot that reads the most lines
constexpr int kPartASlot = 1;                  // А2, key "2 4"
constexpr double kClickBudgetNs = 16e6;        // one frame at 60 Hz

struct Fixture {
    BenchFolder folder;
    std::string test = folder.write_full_test("full_test.txt");
    std::filesystem::path path = folder.place().tests() / test;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

ct::RunState loaded_run(QuietDesk& desk) {
    ct::RunState s;
    ct::load_test(s, desk, fixture().folder.place(), fixture().test);
    return s;
}

// The floor: the plainest standard-library loop over the same number of read passes.
void read_lines(const std::filesystem::path& path, int passes) {
    std::ifstream in(path);
    std::string line;
    for (int pass = 0; pass < passes; ++pass) {
        if (!std::getline(in, line)) line.clear();
        benchmark::DoNotOptimize(line.data());
    }
}

void load_ours(benchmark::State& st) {
    QuietDesk desk;
    ct::RunState s;
    HeapMeter::mark("load/ours");
    for (auto _ : st) {
        ct::load_test(s, desk, fixture().folder.place(), fixture().test);
        benchmark::DoNotOptimize(s.loaded);
    }
    if (s.loaded != ct::kSlotCount) st.SkipWithError("the test did not load");
}

void load_floor(benchmark::State& st) {
    HeapMeter::mark("load/floor");
    for (auto _ : st) read_lines(fixture().path, ct::kLoadPasses);
}

void open_ours(benchmark::State& st) {
    QuietDesk desk;
    ct::RunState s = loaded_run(desk);
    HeapMeter::mark("open/ours");
    for (auto _ : st) {
        ct::open_question(s, desk, fixture().folder.place(), kLastSlot);
        benchmark::DoNotOptimize(s.answers[0].data());
    }
    if (s.view.text.empty()) st.SkipWithError("the question did not open");
}

void open_floor(benchmark::State& st) {
    HeapMeter::mark("open/floor");
    for (auto _ : st) read_lines(fixture().path, kLastSlot + 1);
}

// Each judgement is undone by hand, field by field, so the loop times the judging alone and not a
// copy of the whole run.
void judge_part_a(benchmark::State& st) {
    QuietDesk desk;
    ct::RunState s = loaded_run(desk);
    ct::open_question(s, desk, fixture().folder.place(), kPartASlot);
    const ct::RunState start = s;
    HeapMeter::mark("judge/part_a");
    for (auto _ : st) {
        ct::toggle_option(s, 1);
        ct::toggle_option(s, 3);
        ct::check_answer(s, desk);
        benchmark::DoNotOptimize(s.results.data());
        s.results[kPartASlot] = 0;
        s.correct = start.correct;
        s.slots[kPartASlot].enabled = true;
        s.view.check_enabled = true;
        s.view.option_background.fill(ct::kWhite);
    }
    if (s.correct != "0" || s.wrong != "0") st.SkipWithError("the answer was not judged right");
}

void judge_part_b(benchmark::State& st) {
    QuietDesk desk;
    ct::RunState s = loaded_run(desk);
    ct::open_question(s, desk, fixture().folder.place(), ct::kFirstPartB);
    const ct::RunState start = s;
    const std::string typed = "двадцать-пять";
    HeapMeter::mark("judge/part_b");
    for (auto _ : st) {
        s.view.entry = typed;
        ct::check_answer(s, desk);
        benchmark::DoNotOptimize(s.results.data());
        s.results.fill(0);
        s.correct = start.correct;
        s.slots[ct::kFirstPartB].enabled = true;
        s.view.check_enabled = true;
    }
    if (s.wrong != "0") st.SkipWithError("the answer was not judged right");
}

// The click that ends a full run: the 70th judgement, the auto-finish rule and konec.
void judge_last(benchmark::State& st) {
    QuietDesk desk;
    ct::RunState s = loaded_run(desk);
    ct::open_question(s, desk, fixture().folder.place(), kPartASlot);
    const std::string correct = "40";
    const std::string wrong = "29";
    HeapMeter::mark("judge/last");
    for (auto _ : st) {
        s.correct = correct;
        s.wrong = wrong;
        ct::toggle_option(s, 1);
        ct::toggle_option(s, 3);
        ct::check_answer(s, desk);
        benchmark::DoNotOptimize(s.results.data());
        s.slots[kPartASlot] = ct::Slot{true, true, ct::kSelection};
        s.view.check_enabled = true;
        s.view.option_background.fill(ct::kWhite);
    }
    if (s.timer_on) st.SkipWithError("the run did not finish");
}

std::array<std::uint8_t, ct::kSlotCount> mixed_results() {
    std::array<std::uint8_t, ct::kSlotCount> r{};
    for (int p = 0; p < ct::kSlotCount; ++p) r[p] = p % 3 != 0;
    return r;
}

void series(benchmark::State& st) {
    const auto results = mixed_results();
    HeapMeter::mark("series");
    for (auto _ : st) benchmark::DoNotOptimize(ct::result_series(results, ct::kSlotCount));
}

void konec(benchmark::State& st) {
    QuietDesk desk;
    ct::RunState s = loaded_run(desk);
    s.results = mixed_results();
    HeapMeter::mark("konec");
    for (auto _ : st) {
        ct::konec(s, desk);
        benchmark::DoNotOptimize(s.slots.data());
    }
}

BENCHMARK(load_ours)->Name("load/ours");
BENCHMARK(load_floor)->Name("load/floor");
BENCHMARK(open_ours)->Name("open/ours");
BENCHMARK(open_floor)->Name("open/floor");
BENCHMARK(judge_part_a)->Name("judge/part_a");
BENCHMARK(judge_part_b)->Name("judge/part_b");
BENCHMARK(judge_last)->Name("judge/last");
BENCHMARK(series)->Name("series");
BENCHMARK(konec)->Name("konec");

std::string heap(const std::string& name) {
    const auto bytes = HeapMeter::peak_bytes(name);
    return bytes < 0 ? std::string() : bytes_text(static_cast<double>(bytes)) + " heap";
}

std::string heap_beside_floor(const std::string& ours, const std::string& floor) {
    const std::string h = heap(ours);
    const std::string f = heap(floor);
    return f.empty() ? h : h + " (floor " + f + ")";
}

}  // namespace

int main(int argc, char** argv) {
    fixture();  // the folder is made once, outside every timed loop and memory run
    Collector c;
    run_benchmarks(&argc, argv, c);
    const Row rows[] = {
        {"load a 70-question test (101 read passes)", c.median_ns("load/ours"),
         c.median_ns("load/floor"), 1.5, kClickBudgetNs,
         heap_beside_floor("load/ours", "load/floor")},
        {"open \"В10\" (70 read passes, fields)", c.median_ns("open/ours"),
         c.median_ns("open/floor"), 1.5, kClickBudgetNs,
         heap_beside_floor("open/ours", "open/floor")},
        {"judge a part A answer", c.median_ns("judge/part_a"), 0, 0, kClickBudgetNs,
         heap("judge/part_a")},
        {"judge a part B answer", c.median_ns("judge/part_b"), 0, 0, kClickBudgetNs,
         heap("judge/part_b")},
        {"judge the last answer (auto-finish, `konec`)", c.median_ns("judge/last"), 0, 0,
         kClickBudgetNs, heap("judge/last")},
        {"result series of a full run", c.median_ns("series"), 0, 0, kClickBudgetNs,
         heap("series")},
        {"`konec` on a full run", c.median_ns("konec"), 0, 0, kClickBudgetNs, heap("konec")},
    };
    for (const Row& row : rows) {
        if (row.ours_ns > 0) print_row(row);
    }
    return c.failed() ? 1 : 0;
}
