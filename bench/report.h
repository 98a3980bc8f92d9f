#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

// What one operation took (nanoseconds, or bytes), beside its floor measured in the same run.
struct Measured {
    double ours = 0;
    double floor = 0;  // 0: the operation has no floor, only an absolute goal
    double ratio = 0;
};

enum class Unit { Nanoseconds, Bytes };

// One line of the table that scripts/bench prints.
struct Row {
    std::string operation;
    Measured value;
    double ratio_goal = 0;  // 0: no goal on the ratio
    double budget_ns = 0;   // 0: no absolute goal; in bytes for a row of bytes
    std::string memory;
    Unit unit = Unit::Nanoseconds;
};

// Markdown, so that a run's output goes into the README as it is.
void print_header();
void print_row(const Row& row);

std::string time_text(double ns);
std::string bytes_text(double bytes);

inline constexpr const char* kFloorCounter = "floor_ns";

// The repetitions asked for by a program whose only option is --runs N; 0 after printing the
// usage, for anything else.
int runs_option(int argc, char** argv, int default_runs);

// Times `ours` and `floor` in turns, one call of each per iteration with the order swapped every
// time, so that a slow spell of a shared machine falls on both alike. Each `undo` runs after its
// call, untimed. Register the benchmark with UseManualTime(): its time is ours, the floor's goes
// into the counter.
template <class Ours, class Floor, class UndoOurs, class UndoFloor>
void side_by_side(benchmark::State& st, Ours&& ours, Floor&& floor, UndoOurs&& undo_ours,
                  UndoFloor&& undo_floor) {
    using Clock = std::chrono::steady_clock;
    auto timed = [](auto& call) {
        const auto start = Clock::now();
        call();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double floor_s = 0;
    bool ours_first = true;
    for (auto _ : st) {
        double ours_s = 0;
        if (!ours_first) {
            floor_s += timed(floor);
            undo_floor();
        }
        ours_s = timed(ours);
        undo_ours();
        if (ours_first) {
            floor_s += timed(floor);
            undo_floor();
        }
        st.SetIterationTime(ours_s);
        ours_first = !ours_first;
    }
    st.counters[kFloorCounter] =
        benchmark::Counter(1e9 * floor_s, benchmark::Counter::kAvgIterations);
}

template <class Ours, class Floor>
void side_by_side(benchmark::State& st, Ours&& ours, Floor&& floor) {
    side_by_side(
        st, ours, floor, [] {}, [] {});
}

// Gathers every benchmark's repetitions; used as the display reporter, so that the table is the
// only output. Times are medians over the repetitions, and a ratio is the median of the
// repetitions' own ratios, each taken from one stretch of time.
class Collector final : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

    Measured timing(const std::string& name) const;
    bool failed() const { return m_failed; }

  private:
    struct Repetition {
        double ours;
        double floor;
    };
    std::map<std::string, std::vector<Repetition>> m_runs;
    bool m_failed = false;
};

// Runs the benchmarks named on the command line (all by default) into `collector`.
void run_benchmarks(int* argc, char** argv, Collector& collector);
