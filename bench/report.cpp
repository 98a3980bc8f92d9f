#include "bench/report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

std::string printf_text(const char* format, double value, const char* unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value, unit);
    return buf;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

std::string time_text(double ns) {
    if (ns < 1e3) return printf_text("%.0f %s", ns, "ns");
    if (ns < 1e6) return printf_text("%.2f %s", ns / 1e3, "µs");
    if (ns < 1e9) return printf_text("%.2f %s", ns / 1e6, "ms");
    return printf_text("%.2f %s", ns / 1e9, "s");
}

std::string bytes_text(double bytes) {
    if (bytes < 1024) return printf_text("%.0f %s", bytes, "B");
    if (bytes < 1024 * 1024) return printf_text("%.1f %s", bytes / 1024, "KiB");
    return printf_text("%.1f %s", bytes / (1024 * 1024), "MiB");
}

int runs_option(int argc, char** argv, int default_runs) {
    int runs = default_runs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: " << argv[0] << " [--runs N]\n";
            return 0;
        }
    }
    return runs;
}

void print_header() {
    std::cout << "| operation | ours | floor | ratio | goal | met | peak memory |\n"
              << "|---|---:|---:|---:|---|---|---|\n";
}

void print_row(const Row& r) {
    std::string goal;
    bool met = true;
    const bool has_floor = r.value.floor > 0;
    const double ratio = r.value.ratio;
    if (r.ratio_goal > 0) {
        goal = printf_text("≤ %.1f%s floor", r.ratio_goal, "×");
        met = met && ratio <= r.ratio_goal;
    }
    if (r.budget_ns > 0) {
        if (!goal.empty()) goal += ", ";
        goal += "≤ " + (r.unit == Unit::Bytes ? bytes_text(r.budget_ns) : time_text(r.budget_ns));
        met = met && r.value.ours <= r.budget_ns;
    }
    const auto text = [&r](double v) {
        return r.unit == Unit::Bytes ? bytes_text(v) : time_text(v);
    };
    std::cout << "| " << r.operation << " | " << text(r.value.ours) << " | "
              << (has_floor ? text(r.value.floor) : "—") << " | "
              << (has_floor ? printf_text("%.2f%s", ratio, "×") : "—") << " | "
              << (goal.empty() ? "—" : goal) << " | "
              << (goal.empty() ? "—"
                  : met        ? "yes"
                               : "NO")
              << " | " << (r.memory.empty() ? "—" : r.memory) << " |" << std::endl;
}

void Collector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            std::cerr << run.benchmark_name() << ": " << run.error_message << '\n';
            m_failed = true;
            continue;
        }
        if (run.run_type != Run::RT_Iteration) continue;
        const double ns =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        const auto floor = run.counters.find(kFloorCounter);
        m_runs[run.run_name.function_name].push_back(
            {ns, floor == run.counters.end() ? 0.0 : floor->second.value});
    }
}

Measured Collector::timing(const std::string& name) const {
    const auto it = m_runs.find(name);
    if (it == m_runs.end()) return {};
    std::vector<double> ours, floor, ratio;
    for (const Repetition& r : it->second) {
        ours.push_back(r.ours);
        floor.push_back(r.floor);
        if (r.floor > 0) ratio.push_back(r.ours / r.floor);
    }
    return {median(ours), median(floor), median(ratio)};
}

void run_benchmarks(int* argc, char** argv, Collector& collector) {
    benchmark::Initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
}
