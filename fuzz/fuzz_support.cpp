#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "core/memory_files.h"

namespace ct::fuzz {
namespace {

// The inputs live in memory under a folder that is never created: every reader sees them
// through the memory seam, so no input costs a system call.
ct::MemoryFiles& files() {
    static ct::MemoryFiles held;
    static const bool seam = (ct::set_memory_files(&held), true);
    (void)seam;
    return held;
}

}  // namespace

void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

const ct::Workplace& workplace() {
    static const ct::Workplace place{"/nonexistent/ctprep-fuzz"};
    return place;
}

std::filesystem::path write_test(const std::string& name, std::string_view content) {
    auto path = workplace().tests() / name;
    files()[path.native()] = content;
    return path;
}

std::vector<std::string> split_lines(std::string_view text, std::size_t keep) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t stop = i;
        while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n') ++stop;
        lines.emplace_back(text.substr(i, std::min(stop - i, keep)));
        i = stop + 1;
        if (stop < text.size() && text[stop] == '\r' && i < text.size() && text[i] == '\n') ++i;
    }
    return lines;
}

ct::test::QuietDesk quiet_desk() {
    ct::test::QuietDesk desk;
    desk.picture_loads = [](const std::string& path) {
        return files().contains(ct::path_from_utf8(path).native());
    };
    return desk;
}

}  // namespace ct::fuzz
