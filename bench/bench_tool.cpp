// ctprep-tool on sources no teacher writes, each as a whole process: the time to its exit, its
// peak resident memory and the bytes it prints, against a build of a full 70-question source in
// the same run.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/process_run.h"
#include "bench/report.h"

namespace {

constexpr double kTimeRatioGoal = 20;
constexpr double kSecondNs = 1e9;
constexpr double kMemoryOverFloorGoal = 64.0 * 1024 * 1024;
constexpr double kPrintedGoal = 16.0 * 1024;

std::optional<Exit> run_tool(const std::filesystem::path& folder, std::vector<std::string> args) {
    return run_process(CTPREP_TOOL, folder, std::move(args));
}

// Writes `part` `times` times with `separator` between, straight to the file.
void repeat(std::ostream& out, const std::string& part, int times, const std::string& separator) {
    for (int i = 0; i < times; ++i) out << (i ? separator : "") << part;
}

struct Hostile {
    const char* name;
    std::function<void(std::ostream&)> write;
    std::vector<Exit> exits = {};
};

// Each is streamed to its file: a spawned process starts out sharing this one's memory, whose
// peak its own would otherwise count.
std::vector<Hostile> hostile_sources() {
    return {
        {"a header of 100,000 parts",
         [](std::ostream& o) {
             o << "minutes = 1\n[";
             repeat(o, "a", 100000, ".");
             o << "]\n";
         }},
        {"a dotted key of 100,000 parts",
         [](std::ostream& o) {
             o << "minutes = 1\n";
             repeat(o, "a", 100000, ".");
             o << " = 1\n";
         }},
        {"an [[…]] header of 100,000 parts",
         [](std::ostream& o) {
             o << "[[";
             repeat(o, "q", 100000, ".");
             o << "]]\n";
         }},
        {"arrays nested 100,000 deep",
         [](std::ostream& o) {
             o << "x = ";
             repeat(o, "[", 100000, "");
         }},
        {"1 MiB of questions in one slot",
         [](std::ostream& o) {
             o << "minutes = 30\n";
             repeat(o, "[[question]]\nslot = \"А1\"\n", 40000, "");
         }},
        {"a key of 1,000,000 characters",
         [](std::ostream& o) {
             o << "minutes = 30\n";
             repeat(o, "k", 1000000, "");
             o << " = 1\n";
         }},
        {"20 MiB of comment",
         [](std::ostream& o) {
             o << "minutes = 30\n#";
             repeat(o, std::string(1024, 'x'), 20 * 1024, "");
             o << "\n";
         }},
    };
}

// Moodle XML banks no teacher exports, streamed to their files: 200 MB of small questions, and one
// question whose text is 200 MB.
constexpr std::size_t kHugeBankBytes = 200'000'000;

void write_bank_of_many(std::ostream& o) {
    const std::string question =
        "<question type=\"shortanswer\"><name><text>q</text></name><questiontext><text>"
        "Сколько будет два плюс три?</text></questiontext><answer fraction=\"100\"><text>5"
        "</text></answer></question>\n";
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    repeat(o, question, static_cast<int>(kHugeBankBytes / question.size()), "");
    o << "</quiz>\n";
}

void write_bank_of_one_long_text(std::ostream& o) {
    const std::string words = [] {
        std::string w;
        for (int i = 0; i < 1000; ++i) w += "слово ";
        return w;
    }();
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n<question type=\"shortanswer\">"
         "<name><text>q</text></name><questiontext><text>";
    repeat(o, words, static_cast<int>(kHugeBankBytes / words.size()), "");
    o << "</text></questiontext><answer fraction=\"100\"><text>5</text></answer></question>\n"
         "</quiz>\n";
}

struct Import {
    const char* name;
    const char* file;
    void (*write)(std::ostream&);
    std::vector<Exit> exits = {};
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = runs_option(argc, argv, 15);
    if (runs == 0) return 2;
    BenchFolder folder;
    const auto tests = folder.place().tests();
    const std::string full = folder.write_full_test("full.txt");
    if (!run_tool(tests, {"export", full, "-o", "full.toml"})) return 1;
    std::vector<Hostile> hostile = hostile_sources();
    for (std::size_t k = 0; k < hostile.size(); ++k) {
        std::ofstream out(tests / ("hostile" + std::to_string(k) + ".toml"), std::ios::binary);
        hostile[k].write(out);
    }

    // The floor and each hostile source take turns; the first round fills the page cache.
    std::vector<Exit> floor;
    for (int i = -1; i < runs; ++i) {
        const auto f = run_tool(tests, {"build", "full.toml", "-o", "built.txt"});
        if (!f) return 1;
        if (i >= 0) floor.push_back(*f);
        for (std::size_t k = 0; k < hostile.size(); ++k) {
            const auto e =
                run_tool(tests, {"build", "hostile" + std::to_string(k) + ".toml", "-o", "h.txt"});
            if (!e) {
                std::cerr << hostile[k].name << ": ctprep-tool did not exit by itself\n";
                return 1;
            }
            if (i >= 0) hostile[k].exits.push_back(*e);
        }
    }
    auto figure = [](const std::vector<Exit>& exits, double Exit::*f) {
        std::vector<double> v;
        for (const auto& e : exits) v.push_back(e.*f);
        return median(v);
    };
    const double floor_ns = figure(floor, &Exit::ns);
    const double floor_peak = figure(floor, &Exit::peak_bytes);
    const Hostile* slowest = &hostile[0];
    const Hostile* largest = &hostile[0];
    const Hostile* loudest = &hostile[0];
    for (const auto& h : hostile) {
        if (figure(h.exits, &Exit::ns) > figure(slowest->exits, &Exit::ns)) slowest = &h;
        if (figure(h.exits, &Exit::peak_bytes) > figure(largest->exits, &Exit::peak_bytes))
            largest = &h;
        if (figure(h.exits, &Exit::printed) > figure(loudest->exits, &Exit::printed)) loudest = &h;
    }
    const double slow_ns = figure(slowest->exits, &Exit::ns);
    // Each run's ratio is taken against the floor's run of the same round.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < floor.size(); ++i)
        ratios.push_back(slowest->exits[i].ns / floor[i].ns);
    const double peak = figure(largest->exits, &Exit::peak_bytes);
    print_row({std::string("`ctprep-tool build` of hostile sources, slowest: ") + slowest->name +
                   " (floor: a full 70-question source)",
               {slow_ns, floor_ns, median(ratios)},
               kTimeRatioGoal,
               kSecondNs,
               bytes_text(peak) + " peak RSS (floor " + bytes_text(floor_peak) + ")"});
    print_row({std::string("peak resident memory over the floor, largest: ") + largest->name,
               {peak - floor_peak, 0, 0},
               0,
               kMemoryOverFloorGoal,
               "",
               Unit::Bytes});
    print_row({std::string("bytes printed, most: ") + loudest->name,
               {figure(loudest->exits, &Exit::printed), 0, 0},
               0,
               kPrintedGoal,
               "",
               Unit::Bytes});

    // Import of huge banks against the import of the full test's own bank, a few runs: before
    // import stopped at build's limits one run took seconds.
    if (!run_tool(tests, {"export", full, "--to", "moodle-xml", "-o", "full.xml"})) return 1;
    std::vector<Import> imports = {
        {"a 200 MB Moodle XML bank of small questions", "many.xml", write_bank_of_many},
        {"a Moodle XML question of 200 MB text", "long.xml", write_bank_of_one_long_text},
    };
    for (const auto& i : imports) {
        std::ofstream out(tests / i.file, std::ios::binary);
        i.write(out);
    }
    std::vector<Exit> import_floor;
    const int import_runs = std::min(runs, 5);
    for (int i = -1; i < import_runs; ++i) {
        const auto f = run_tool(tests, {"import", "full.xml", "-o", "imported.toml"});
        if (!f) return 1;
        if (i >= 0) import_floor.push_back(*f);
        for (auto& im : imports) {
            const auto e = run_tool(tests, {"import", im.file, "-o", "imported.toml"});
            if (!e) {
                std::cerr << im.name << ": ctprep-tool did not exit by itself\n";
                return 1;
            }
            if (i >= 0) im.exits.push_back(*e);
        }
    }
    const double import_floor_ns = figure(import_floor, &Exit::ns);
    const double import_floor_peak = figure(import_floor, &Exit::peak_bytes);
    for (const auto& im : imports) {
        std::vector<double> import_ratios;
        for (std::size_t i = 0; i < import_floor.size(); ++i)
            import_ratios.push_back(im.exits[i].ns / import_floor[i].ns);
        const double im_peak = figure(im.exits, &Exit::peak_bytes);
        print_row({std::string("`ctprep-tool import` of ") + im.name +
                       " (floor: the bank of a full 70-question test)",
                   {figure(im.exits, &Exit::ns), import_floor_ns, median(import_ratios)},
                   kTimeRatioGoal,
                   kSecondNs,
                   bytes_text(im_peak) + " peak RSS (floor " + bytes_text(import_floor_peak) +
                       "; over it ≤ 64 MiB: " +
                       (im_peak - import_floor_peak <= kMemoryOverFloorGoal ? "yes" : "NO") + ")"});
    }
    return 0;
}
