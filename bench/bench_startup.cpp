// Start-up of ctprep against a bare window, each as a whole process: from just before the spawn to
// the first painted frame, and the peak resident memory by then. The two probes run in turns.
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
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "report.h"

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
    const auto ours = here / "probe_ctprep";
    const auto bare = here / "probe_bare";

    // A first run of each fills the page cache, as any earlier start of a program would.
    if (!run_probe(bare, workdir) || !run_probe(ours, workdir)) {
        std::cerr << "a start-up probe did not paint\n";
        return 1;
    }
    std::vector<double> our_ns, bare_ns, time_ratio, our_bytes, bare_bytes, memory_ratio;
    for (int i = 0; i < runs; ++i) {
        std::optional<Start> o, b;
        if (i % 2) {
            o = run_probe(ours, workdir);
            b = run_probe(bare, workdir);
        } else {
            b = run_probe(bare, workdir);
            o = run_probe(ours, workdir);
        }
        if (!o || !b) {
            std::cerr << "a start-up probe did not paint\n";
            return 1;
        }
        our_ns.push_back(o->ns);
        bare_ns.push_back(b->ns);
        time_ratio.push_back(o->ns / b->ns);
        our_bytes.push_back(o->peak_bytes);
        bare_bytes.push_back(b->peak_bytes);
        memory_ratio.push_back(o->peak_bytes / b->peak_bytes);
    }
    const Measured time{median(our_ns), median(bare_ns), median(time_ratio)};
    const Measured memory{median(our_bytes), median(bare_bytes), median(memory_ratio)};
    const std::string rss =
        bytes_text(memory.ours) + " peak RSS (floor " + bytes_text(memory.floor) + ")";
    print_row({"start-up to the first painted frame of `frmmaint`", time, 1.2, 0, rss});
    print_row({"peak resident memory at the first frame", memory, 1.2, 0, "", Unit::Bytes});
    return 0;
}
