#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fuzz {
namespace {

// Every input is written to a file; memory-backed /dev/shm keeps that off the disk.
std::filesystem::path scratch_folder() {
    std::error_code ec;
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

class TempWorkplace {
  public:
    TempWorkplace() {
        std::string pattern = (scratch_folder() / "ctprep-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) fail("mkdtemp", __FILE__, __LINE__);
        m_place.root = pattern;
        std::filesystem::create_directories(m_place.tests());
        std::filesystem::create_directories(m_place.testback());
    }
    ~TempWorkplace() {
        std::error_code ec;
        std::filesystem::remove_all(m_place.root, ec);
    }
    const ct::Workplace& place() const { return m_place; }

  private:
    ct::Workplace m_place;
};

}  // namespace

void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

const ct::Workplace& workplace() {
    static const TempWorkplace temp;
    return temp.place();
}

std::filesystem::path write_test(const std::string& name, std::string_view content) {
    const auto path = workplace().tests() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) fail("writing the test file", __FILE__, __LINE__);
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

bool QuietDesk::load_picture(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ct::path_from_utf8(path), ec);
}

}  // namespace fuzz
