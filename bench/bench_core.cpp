// The handlers that a click runs, each against the plainest loop that reads what it must read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "bench/heap_meter.h"
#include "bench/report.h"
#include "core/finishing.h"
#include "core/judging.h"
#include "core/loading.h"
#include "core/opening.h"
#include "tests/support/quiet_desk.h"

namespace {

constexpr int kLastSlot = ct::kSlotCount - 1;  // В10, the slot that reads the most lines
constexpr int kPartASlot = 1;                  // А2, key "2 4"
constexpr double kClickBudgetNs = 16e6;        // one frame at 60 Hz

// A test file of 2 GiB without a line end: its first line names В10, the rest is NUL bytes
// that the disk does not store.
std::string write_huge_test(const BenchFolder& folder) {
    const std::string name = "huge_test.txt";
    const auto path = folder.place().tests() / name;
    std::ofstream(path, std::ios::binary) << " \xC2\x31\x30 ";
    std::filesystem::resize_file(path, 2ull << 30);
    return name;
}

struct Fixture {
    BenchFolder folder;
    std::string test = folder.write_full_test("full_test.txt");
    std::filesystem::path path = folder.place().tests() / test;
    std::string huge = write_huge_test(folder);
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

// The floor: the plainest standard-library loop over the same number of read passes.
void read_lines(int passes) {
    std::ifstream in(fixture().path);
    std::string line;
    for (int pass = 0; pass < passes; ++pass) {
        if (!std::getline(in, line)) line.clear();
        benchmark::DoNotOptimize(line.data());
    }
}

// Each operation keeps the run it works on, set up once, so that a loop times the handler alone.
struct Run {
    ct::test::QuietDesk desk;
    ct::RunState s;
    Run() { ct::load_test(s, desk, fixture().folder.place(), fixture().test); }
};

struct Load : Run {
    void operator()() { ct::load_test(s, desk, fixture().folder.place(), fixture().test); }
};

struct LoadHuge : Run {
    void operator()() { ct::load_test(s, desk, fixture().folder.place(), fixture().huge); }
};

struct OpenLast : Run {
    void operator()() { ct::open_question(s, desk, fixture().folder.place(), kLastSlot); }
};

// A judgement is undone field by field after each call, which costs a few stores, not a copy of
// the whole run.
struct JudgePartA : Run {
    const std::string zero = "0";
    JudgePartA() { ct::open_question(s, desk, fixture().folder.place(), kPartASlot); }
    void operator()() {
        ct::toggle_option(s, 1);
        ct::toggle_option(s, 3);
        ct::check_answer(s, desk);
        s.results[kPartASlot] = 0;
        s.correct = zero;
        s.slots[kPartASlot].enabled = true;
        s.view.check_enabled = true;
        s.view.option_background.fill(ct::kWhite);
    }
};

struct JudgePartB : Run {
    const std::string zero = "0";
    const std::string typed = "двадцать-пять";
    JudgePartB() { ct::open_question(s, desk, fixture().folder.place(), ct::kFirstPartB); }
    void operator()() {
        s.view.entry = typed;
        ct::check_answer(s, desk);
        s.results.fill(0);
        s.correct = zero;
        s.slots[ct::kFirstPartB].enabled = true;
        s.view.check_enabled = true;
    }
};

// The click that ends a full run: the 70th judgement, the auto-finish rule and konec.
struct JudgeLast : Run {
    const std::string correct = "40";
    const std::string wrong = "29";
    JudgeLast() { ct::open_question(s, desk, fixture().folder.place(), kPartASlot); }
    void operator()() {
        s.correct = correct;
        s.wrong = wrong;
        ct::toggle_option(s, 1);
        ct::toggle_option(s, 3);
        ct::check_answer(s, desk);
        s.slots[kPartASlot] = ct::Slot{true, true, ct::kSelection};
        s.view.check_enabled = true;
        s.view.option_background.fill(ct::kWhite);
    }
};

std::array<std::uint8_t, ct::kSlotCount> mixed_results() {
    std::array<std::uint8_t, ct::kSlotCount> r{};
    for (int p = 0; p < ct::kSlotCount; ++p) r[p] = p % 3 != 0;
    return r;
}

struct Series {
    const std::array<std::uint8_t, ct::kSlotCount> results = mixed_results();
    void operator()() { benchmark::DoNotOptimize(ct::result_series(results, ct::kSlotCount)); }
};

struct Konec : Run {
    Konec() { s.results = mixed_results(); }
    void operator()() { ct::konec(s, desk); }
};

template <class Op>
void alone(benchmark::State& st) {
    Op op;
    for (auto _ : st) {
        op();
        benchmark::ClobberMemory();
    }
}

void load(benchmark::State& st) {
    Load op;
    side_by_side(st, op, [] { read_lines(ct::kLoadPasses); });
    if (op.s.loaded != ct::kSlotCount) st.SkipWithError("the test did not load");
}

// Against the load of a full test, the click that a teacher's real file costs.
void load_huge(benchmark::State& st) {
    LoadHuge op;
    Load full;
    side_by_side(st, op, full);
}

void open_last(benchmark::State& st) {
    OpenLast op;
    side_by_side(st, op, [] { read_lines(kLastSlot + 1); });
    if (op.s.view.text.empty()) st.SkipWithError("the question did not open");
}

BENCHMARK(load)->Name("load")->UseManualTime();
BENCHMARK(load_huge)->Name("load_huge")->UseManualTime();
BENCHMARK(open_last)->Name("open")->UseManualTime();
BENCHMARK(alone<JudgePartA>)->Name("judge_a");
BENCHMARK(alone<JudgePartB>)->Name("judge_b");
BENCHMARK(alone<JudgeLast>)->Name("judge_last");
BENCHMARK(alone<Series>)->Name("series");
BENCHMARK(alone<Konec>)->Name("konec");

// Peak heap of one call, after a first call has grown what it keeps.
template <class Op>
std::string heap() {
    Op op;
    op();
    return bytes_text(static_cast<double>(peak_heap(op))) + " heap";
}

std::string floor_heap(int passes) {
    return " (floor " + bytes_text(static_cast<double>(peak_heap([=] { read_lines(passes); }))) +
           ")";
}

}  // namespace

int main(int argc, char** argv) {
    fixture();  // the folder is made once, before anything is timed
    Collector c;
    run_benchmarks(&argc, argv, c);
    const Row rows[] = {
        {"load a 70-question test (101 read passes)", c.timing("load"), 1.5, kClickBudgetNs,
         heap<Load>() + floor_heap(ct::kLoadPasses)},
        {"load a 2 GiB test without a line end (floor: loading the 70-question test)",
         c.timing("load_huge"), 1.5, kClickBudgetNs, heap<LoadHuge>()},
        {"open \"В10\" (70 read passes, fields)", c.timing("open"), 1.5, kClickBudgetNs,
         heap<OpenLast>() + floor_heap(kLastSlot + 1)},
        {"judge a part A answer", c.timing("judge_a"), 0, kClickBudgetNs, heap<JudgePartA>()},
        {"judge a part B answer", c.timing("judge_b"), 0, kClickBudgetNs, heap<JudgePartB>()},
        {"judge the last answer (auto-finish, `konec`)", c.timing("judge_last"), 0, kClickBudgetNs,
         heap<JudgeLast>()},
        {"result series of a full run", c.timing("series"), 0, kClickBudgetNs, heap<Series>()},
        {"`konec` on a full run", c.timing("konec"), 0, kClickBudgetNs, heap<Konec>()},
    };
    for (const Row& row : rows) {
        if (row.value.ours > 0) print_row(row);
    }
    return c.failed() ? 1 : 0;
}
