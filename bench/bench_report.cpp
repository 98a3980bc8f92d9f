// The class report on a large journal: 100,000 attempts of a 70-question test, one file each,
// reported (summary, the three tables and the page) against reading the same files alone, each as
// the same kind of work in the same run: the floor lists the folder, sorts it and reads every file
// whole, as the report does before it parses a byte.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/heap_meter.h"
#include "bench/report.h"
#include "core/journal_record.h"
#include "tools/report/class_report.h"
#include "tools/report/parallel.h"
#include "tools/report/report_command.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTimeRatioGoal = 3;
constexpr double kSecondsBudgetNs = 5e9;  // "a few seconds"
// What the report may hold: the parsed files in flight, the one file each reader thread holds (at
// most kMaxReaders of them, whatever the cores, each at most 1 MiB), and for every attempt its
// row of the students' table, its answers and its rows of the page or a table being written.
constexpr double kHeapFixedGoal = 16.0 * 1024 * 1024 + ct::tool::kMaxReaders * 1024.0 * 1024;
constexpr double kHeapPerAttemptGoal = 1024;

// Attempts of students of spread ability, so that the statistics have something to tell.
void write_journal(const fs::path& folder, int attempts, int questions) {
    std::mt19937 random(26);
    std::uniform_real_distribution<double> unit(0, 1);
    fs::create_directories(folder);
    for (int a = 0; a < attempts; ++a) {
        ct::JournalEntry e;
        e.student = "Ученик " + std::to_string(a);
        e.test = "fizika.txt";
        e.test_sha256 = std::string(64, 'c');
        e.started = {1'798'000'000 + a, 180};
        e.finished = {1'798'003'600 + a, 180};
        e.time_limit_minutes = 120;
        const double ability = unit(random);
        for (int q = 0; q < questions; ++q) {
            const bool right = unit(random) < 0.2 + 0.7 * ability * (q % 7 + 1) / 7;
            const int slot = q;  // the 70 slots in order, А1..В10
            const bool part_b = slot >= 60;
            e.questions.push_back({slot, true, right,
                                   right ? (part_b ? "ответ" : "13")
                                         : (part_b ? "ответы" : std::to_string(1 + a % 6)),
                                   part_b ? "ответ" : "13",
                                   10 + static_cast<int>(60 * unit(random))});
            e.points += right;
        }
        std::ofstream(folder / (std::to_string(a) + ".json"), std::ios::binary)
            << ct::journal_text(e);
    }
}

// Lists, sorts and reads every file on the report's own threads: its reading without its parsing.
std::size_t read_alone(const fs::path& folder) {
    std::error_code ec;
    const auto files = ct::tool::attempt_files(folder, ec);
    std::vector<std::size_t> sizes(files.size());
    ct::tool::parallel_for(files.size(), [&](std::size_t i) {
        std::string text, refusal;
        if (ct::tool::read_attempt_file(fs::path(files[i]), text, refusal)) sizes[i] = text.size();
    });
    std::size_t bytes = 0;
    for (auto s : sizes) bytes += s;
    return bytes;
}

double seconds_of(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    int attempts = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--attempts" && i + 1 < argc) {
            attempts = std::max(1, std::atoi(argv[++i]));
        } else {
            std::cerr << "usage: " << argv[0] << " [--runs N] [--attempts N]\n";
            return 2;
        }
    }
    const fs::path root = fs::temp_directory_path() /
                          ("ctprep-bench-report-" + std::to_string(std::random_device{}()));
    struct Remove {
        fs::path p;
        ~Remove() {
            std::error_code ec;
            fs::remove_all(p, ec);
        }
    } remove{root};
    const fs::path journal = root / "journal";
    write_journal(journal, attempts, 70);
    std::size_t bytes = read_alone(journal);  // fills the page cache for both

    std::vector<double> ours, floor, ratios;
    std::ostringstream out, err;
    ct::tool::ReportRequest request;
    request.journal = journal;
    request.output = root / "report";
    for (int i = 0; i < runs; ++i) {
        // The order swapped every round, so a slow spell of a shared machine falls on both.
        const auto floor_run = [&] {
            floor.push_back(seconds_of([&] { bytes = read_alone(journal); }));
        };
        const auto ours_run = [&] {
            ours.push_back(seconds_of([&] {
                out.str({});
                ct::tool::report_command(request, out, err);
            }));
        };
        if (i % 2) {
            floor_run();
            ours_run();
        } else {
            ours_run();
            floor_run();
        }
        ratios.push_back(ours.back() / floor.back());
    }
    const std::int64_t heap_ours = peak_heap([&] { ct::tool::report_command(request, out, err); });
    const std::int64_t heap_floor = peak_heap([&] { read_alone(journal); });
    const std::string what = "`ctprep-tool report` on " + std::to_string(attempts) +
                             " attempts of a 70-question test, " + bytes_text(double(bytes)) +
                             " of files (floor: reading the same files alone)";
    print_row({what,
               {median(ours) * 1e9, median(floor) * 1e9, median(ratios)},
               kTimeRatioGoal,
               kSecondsBudgetNs,
               bytes_text(double(heap_ours)) + " peak heap (floor " +
                   bytes_text(double(heap_floor)) + ")"});
    print_row(
        {"peak heap of that report (goal: 16 MiB, 1 MiB a reader thread and 1 KiB per "
         "attempt)",
         {double(heap_ours), 0, 0},
         0,
         kHeapFixedGoal + kHeapPerAttemptGoal * attempts,
         bytes_text(double(heap_ours) / attempts) + " per attempt",
         Unit::Bytes});
    return err.str().empty() ? 0 : 1;
}
