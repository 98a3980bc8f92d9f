#include "report.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "heap_meter.h"

namespace {

std::string printf_text(const char* format, double value, const char* unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value, unit);
    return buf;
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

void print_header() {
    std::cout << "| operation | ours | floor | ratio | goal | met | peak memory |\n"
              << "|---|---:|---:|---:|---|---|---|\n";
}

void print_row(const Row& r) {
    std::string goal;
    bool met = true;
    const bool has_floor = r.floor_ns > 0;
    const double ratio = has_floor ? r.ours_ns / r.floor_ns : 0;
    if (r.ratio_goal > 0) {
        goal = printf_text("≤ %.1f%s floor", r.ratio_goal, "×");
        met = met && ratio <= r.ratio_goal;
    }
    if (r.budget_ns > 0) {
        if (!goal.empty()) goal += ", ";
        goal += "≤ " + time_text(r.budget_ns);
        met = met && r.ours_ns <= r.budget_ns;
    }
    std::cout << "| " << r.operation << " | " << time_text(r.ours_ns) << " | "
              << (has_floor ? time_text(r.floor_ns) : "—") << " | "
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
        const std::string name = run.run_name.function_name;
        const double ns =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        m_times[name].push_back(ns);
    }
}

double Collector::median_ns(const std::string& name) const {
    const auto it = m_times.find(name);
    if (it == m_times.end() || it->second.empty()) return 0;
    std::vector<double> t = it->second;
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

void run_benchmarks(int* argc, char** argv, Collector& collector) {
    static HeapMeter meter;
    benchmark::Initialize(argc, argv);
    benchmark::RegisterMemoryManager(&meter);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
}
