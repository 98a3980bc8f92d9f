#include "tests/support/platform_fixtures.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "core/cp1251.h"
#include "core/file_name.h"
#include "core/utf8.h"

#ifdef _WIN32
#include <windows.h>

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <new>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>
#endif

namespace ct::test {

std::string quoted(const std::string& text) { return '"' + text + '"'; }

namespace {

// This program's working folder, which a program it starts inherits, set for one run.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::filesystem::path& folder) {
        if (folder.empty()) return;
        m_before = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ec;
        if (!m_before.empty()) std::filesystem::current_path(m_before, ec);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    std::filesystem::path m_before;
};

}  // namespace

#ifdef _WIN32

namespace {

std::vector<HANDLE>& held() {
    static std::vector<HANDLE> handles;
    return handles;
}

std::atomic<std::size_t> heap_now{0};
std::atomic<std::size_t> heap_peak{0};

void count_allocation(std::size_t n) {
    const std::size_t now = heap_now += n;
    for (std::size_t peak = heap_peak; now > peak && !heap_peak.compare_exchange_weak(peak, now);) {
    }
}

}  // namespace

bool system_replaces_read_only_file() { return false; }

bool system_allows_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || !ct::is_utf8(name)) return false;
    // Windows drops a name's trailing blanks and dots: "a.txt " opens a.txt.
    if (name.back() == ' ' || name.back() == '.') return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

void make_named_pipe(const std::filesystem::path&) {}

void link_to_endless_device(const std::filesystem::path&) {}

void make_dangling_link(const std::filesystem::path&) {}

void make_unreadable(const std::filesystem::path& path) {
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) held().push_back(h);
}

void release_unreadable() {
    for (const HANDLE h : held()) CloseHandle(h);
    held().clear();
}

long peak_growth_kib(const std::function<void()>& warm_up, const std::function<void()>& measured) {
    warm_up();
    const std::size_t before = heap_now;
    heap_peak = before;
    measured();
    return static_cast<long>((heap_peak - before) / 1024);
}

ProgramRun run_program(const std::filesystem::path& program, const std::string& arguments,
                       Capture capture, const std::filesystem::path& folder) {
    const char* const streams[] = {" 2>NUL", " 2>&1", " 2>&1 >NUL"};
    const auto exe = std::filesystem::absolute(program);  // before the working folder changes
    const WorkingFolder in(folder);
    // cmd /c takes off the outer quotes of a line that starts with one.
    const std::string line = '"' +
                             quoted(ct::utf8_from_path(exe.lexically_normal().make_preferred())) +
                             ' ' + arguments + streams[static_cast<int>(capture)] + '"';
    ProgramRun r;
    // Read as text: a program's lines end in CR LF on Windows, and the tests compare "\n".
    FILE* pipe = _wpopen(ct::path_from_utf8(line).c_str(), L"rt");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    r.status = _pclose(pipe);
    return r;
}

#else

namespace {

std::vector<std::filesystem::path>& unreadable() {
    static std::vector<std::filesystem::path> paths;
    return paths;
}

}  // namespace

bool system_replaces_read_only_file() { return true; }

bool system_allows_file_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of({"/\0", 2}) == name.npos;
}

void make_named_pipe(const std::filesystem::path& path) {
    if (mkfifo(path.c_str(), 0644) != 0)
        throw std::system_error(errno, std::generic_category(), path.string());
}

void link_to_endless_device(const std::filesystem::path& path) {
    std::filesystem::create_symlink("/dev/zero", path);
}

void make_dangling_link(const std::filesystem::path& path) {
    std::filesystem::create_symlink("missing.txt", path);
}

void make_unreadable(const std::filesystem::path& path) {
    std::filesystem::permissions(path, std::filesystem::perms::none);
    unreadable().push_back(path);
}

void release_unreadable() {
    std::error_code ec;
    for (const auto& p : unreadable())
        std::filesystem::permissions(p, std::filesystem::perms::owner_all, ec);
    unreadable().clear();
}

long peak_growth_kib(const std::function<void()>& warm_up, const std::function<void()>& measured) {
    const auto status_kib = [](const std::string& key) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
        }
        return -1L;
    };
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        warm_up();
        const long before = status_kib("VmRSS:");
        measured();
        const long growth = status_kib("VmHWM:") - before;
        const bool sent = write(pipe_ends[1], &growth, sizeof growth) == sizeof growth;
        _exit(sent ? 0 : 1);
    }
    close(pipe_ends[1]);
    long growth = -1;
    if (child < 0 || read(pipe_ends[0], &growth, sizeof growth) != sizeof growth) growth = -1;
    close(pipe_ends[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

ProgramRun run_program(const std::filesystem::path& program, const std::string& arguments,
                       Capture capture, const std::filesystem::path& folder) {
    const char* const streams[] = {" 2>/dev/null", " 2>&1", " 2>&1 >/dev/null"};
    const auto exe = std::filesystem::absolute(program);  // before the working folder changes
    const WorkingFolder in(folder);
    const std::string line =
        quoted(exe.string()) + ' ' + arguments + streams[static_cast<int>(capture)];
    ProgramRun r;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

#endif

}  // namespace ct::test

#ifdef _WIN32
// The counting heap of peak_growth_kib(); every size the C++ library asks for passes here.
void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    ct::test::count_allocation(_msize(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    ct::test::heap_now -= _msize(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#endif
