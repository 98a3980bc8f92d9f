#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One line of the table that scripts/bench prints: an operation, its time beside its floor's time,
// the goal and the memory the operation took.
struct Row {
    std::string operation;
    double ours_ns = 0;
    double floor_ns = 0;    // 0: the operation has no floor, only an absolute goal
    double ratio_goal = 0;  // 0: no goal on the ratio
    double budget_ns = 0;   // 0: no absolute goal
    std::string memory;
};

// Markdown, so that a run's output goes into the README as it is.
void print_header();
void print_row(const Row& row);

std::string time_text(double ns);
std::string bytes_text(double bytes);

// Median real time of every benchmark's repetitions. Used as the display reporter, so that the
// table is the only output.
class Collector final : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;

    double median_ns(const std::string& name) const;
    bool failed() const { return m_failed; }

  private:
    std::map<std::string, std::vector<double>> m_times;
    bool m_failed = false;
};

// Runs the benchmarks named on the command line (all by default) into `collector`.
void run_benchmarks(int* argc, char** argv, Collector& collector);
