// Start-up of ctprep against its floors, each as a whole process: from just before the spawn to
// the first painted frame, and the peak resident memory by then. The probes run in turns.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/report.h"
#include "core/file_name.h"
#include "core/journal_folder.h"
#include "core/journal_record.h"
#include "core/journal_settings.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

struct Start {
    double ns;
    double peak_bytes;
};

// One run of a probe in `workdir`; nothing when it did not report a frame.
std::optional<Start> run_probe(const std::filesystem::path& probe,
                               const std::filesystem::path& workdir) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The toolkit's notes about the session go nowhere; a probe that fails shows them when run
    // alone.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());
    const std::string path = probe.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long painted = 0;
    long kib = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lld %ld", &painted, &kib) != 2)
        return std::nullopt;
    const auto began = std::chrono::duration_cast<std::chrono::nanoseconds>(start).count();
    return Start{static_cast<double>(painted - began), 1024.0 * static_cast<double>(kib)};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Probe {
    std::filesystem::path program;
    std::vector<Start> starts;
};

// Medians of `ours` and `floor`, and of their ratios run by run.
Measured compare(const Probe& ours, const Probe& floor, double Start::*figure) {
    std::vector<double> o, f, r;
    for (std::size_t i = 0; i < ours.starts.size(); ++i) {
        o.push_back(ours.starts[i].*figure);
        f.push_back(floor.starts[i].*figure);
        r.push_back(o.back() / f.back());
    }
    return {median(o), median(f), median(r)};
}

std::string rss_text(const Measured& m) {
    return bytes_text(m.ours) + " peak RSS (floor " + bytes_text(m.floor) + ")";
}

// A working folder whose journal.ini names a journal beside it, with its own user data folder
// (XDG_DATA_HOME) where `waiting` attempts wait for the journal, as after a week of a share that
// was down: all of one student and one second, the worst case of a search for a free name.
class JournalFolder {
  public:
    explicit JournalFolder(int waiting) : m_waiting(waiting) {
        m_work.write(std::string(ct::kJournalSettingsName),
                     "folder = " + ct::utf8_from_path(journal()) + "\n");
        m_pending = ct::pending_folder(data() / "ctprep", journal());
        std::filesystem::create_directories(m_pending);
        ct::JournalEntry e;
        e.student = "Иванова Анна";
        e.test = "fizika.txt";
        e.finished = {1'798'000'000, 180};
        for (int slot = 0; slot < ct::kSlotCount; ++slot)
            e.questions.push_back({slot, false, false, "", "1", 0});
        m_text = ct::journal_text(e);
        m_stem = ct::journal_stem(e);
    }
    std::filesystem::path root() const { return m_work.root(); }
    ct::JournalPlaces places() const { return {journal(), m_pending}; }

    // The journal empty and every waiting attempt back in the pending folder, untimed.
    void reset() const {
        std::filesystem::remove_all(journal());
        std::filesystem::create_directory(journal());
        for (int i = 0; i < m_waiting; ++i) {
            char part[17];
            std::snprintf(part, sizeof part, "%016x", i);
            const auto file = m_pending / ct::path_from_utf8(m_stem + "-" + part + ".json");
            if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << m_text;
        }
        setenv("XDG_DATA_HOME", data().c_str(), 1);
        // On the disk before anything is timed, so that no run syncs what this one wrote.
        ::sync();
    }

  private:
    std::filesystem::path journal() const { return m_work.root() / "journal"; }
    std::filesystem::path data() const { return m_work.root() / "data"; }

    ct::test::TempWorkplace m_work;
    int m_waiting;
    std::filesystem::path m_pending;
    std::string m_text, m_stem;
};

// The journal's start with attempts waiting against the same start with none, in turns.
bool journal_rows(const std::filesystem::path& here, int runs) {
    constexpr int kWaiting = 5000;
    const JournalFolder none(0), waiting(kWaiting);
    Probe empty{here / "probe_journal", {}}, full{here / "probe_journal", {}};
    for (int i = -1; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool first_waiting = (i + k) % 2 == 0;
            const JournalFolder& folder = first_waiting ? waiting : none;
            folder.reset();
            const auto start = run_probe(here / "probe_journal", folder.root());
            if (!start) {
                std::cerr << "probe_journal did not paint\n";
                return false;
            }
            if (i >= 0) (first_waiting ? full : empty).starts.push_back(*start);
        }
    }
    unsetenv("XDG_DATA_HOME");
    const Measured time = compare(full, empty, &Start::ns);
    const Measured memory = compare(full, empty, &Start::peak_bytes);
    print_row(
        {"start-up with the journal on to the first painted frame of `frmmaint`, 5,000 "
         "attempts waiting (floor: none waiting)",
         time, 1.1, 0, rss_text(memory)});

    // The hand-on itself, in this process, beside five times 1,000 of them: the steps are one per
    // file, and what the ratio shows over 1 is the disk's syncs (two per file) growing dearer.
    constexpr int kFew = 1000;
    const JournalFolder few(kFew);
    std::vector<double> many_ns, few_ns, ratios;
    for (int i = 0; i < std::max(3, runs / 5); ++i) {
        const auto timed = [](const JournalFolder& folder, int expected) {
            folder.reset();
            const auto start = std::chrono::steady_clock::now();
            const ct::Handing h = ct::hand_on_pending(folder.places());
            const auto end = std::chrono::steady_clock::now();
            if (h.moved != expected) std::cerr << "moved " << h.moved << " of " << expected << "\n";
            return std::chrono::duration<double, std::nano>(end - start).count();
        };
        many_ns.push_back(timed(waiting, kWaiting));
        few_ns.push_back(timed(few, kFew) * kWaiting / kFew);
        ratios.push_back(many_ns.back() / few_ns.back());
    }
    unsetenv("XDG_DATA_HOME");
    print_row(
        {"hand on 5,000 waiting attempts of one name and second (floor: 1,000 of them, "
         "times 5)",
         {median(many_ns), median(few_ns), median(ratios)},
         0,
         0,
         ""});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::filesystem::path workdir = std::filesystem::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--workdir" && i + 1 < argc) {
            workdir = argv[++i];
        } else {
            std::cerr << "usage: " << argv[0] << " [--runs N] [--workdir FOLDER]\n";
            return 2;
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto here = std::filesystem::canonical("/proc/self/exe").parent_path();
    Probe ours{here / "probe_ctprep", {}};
    Probe bare{here / "probe_bare", {}};
    Probe content{here / "probe_content", {}};
    Probe frame{here / "probe_frame", {}};
    Probe* probes[] = {&ours, &frame, &bare, &content};
    constexpr int kProbes = std::size(probes);

    // A first run of each fills the page cache, as any earlier start of a program would; then
    // they take turns, each run starting with the next probe, so no probe always goes first.
    for (int i = -1; i < runs; ++i) {
        for (int k = 0; k < kProbes; ++k) {
            Probe& p = *probes[(i + kProbes + k) % kProbes];
            const auto start = run_probe(p.program, workdir);
            if (!start) {
                std::cerr << p.program.filename().string() << " did not paint\n";
                return 1;
            }
            if (i >= 0) p.starts.push_back(*start);
        }
    }
    constexpr double kGoal = 1.1;
    const Measured time = compare(ours, frame, &Start::ns);
    const Measured memory = compare(ours, frame, &Start::peak_bytes);
    print_row(
        {"start-up to the first painted frame of `frmmaint`, floor: the same frame in plain "
         "widgets",
         time, kGoal, 0, rss_text(memory)});
    print_row({"peak resident memory at that frame", memory, kGoal, 0, "", Unit::Bytes});
    const Measured time_bare = compare(ours, bare, &Start::ns);
    const Measured memory_bare = compare(ours, bare, &Start::peak_bytes);
    print_row({"start-up, floor: an empty window", time_bare, 0, 0, rss_text(memory_bare)});
    print_row({"peak resident memory, floor: the same window", memory_bare, 0, 0, "", Unit::Bytes});
    const Measured time_content = compare(ours, content, &Start::ns);
    const Measured memory_content = compare(ours, content, &Start::peak_bytes);
    print_row({"start-up, floor: a window with only the background and one caption", time_content,
               0, 0, rss_text(memory_content)});
    print_row(
        {"peak resident memory, floor: the same window", memory_content, 0, 0, "", Unit::Bytes});
    return journal_rows(here, runs) ? 0 : 1;
}
