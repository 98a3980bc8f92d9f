#include "tests/support/temp_folder.h"

#include <fstream>
#include <random>
#include <sstream>

#include "core/file_name.h"
#include "tests/support/platform_fixtures.h"

namespace ct::test {

TempFolder::TempFolder() {
    std::random_device random;
    const auto temp = std::filesystem::temp_directory_path();
    do {
        m_path = temp / ("ctprep-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(m_path));
}

TempFolder::~TempFolder() {
    release_unreadable();
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempFolder::write(std::string_view relative, std::string_view bytes) const {
    const auto path = m_path / ct::path_from_utf8(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TempFolder::read(std::string_view relative) const {
    return read_file(m_path / ct::path_from_utf8(relative));
}

TempWorkplace::TempWorkplace() : m_place{path()} {
    std::filesystem::create_directory(m_place.tests());
    std::filesystem::create_directory(m_place.testback());
}

std::filesystem::path TempWorkplace::write_test(std::string_view name,
                                                const std::vector<std::string>& lines,
                                                std::string_view ending) const {
    std::string bytes;
    for (const auto& line : lines) (bytes += line) += ending;
    return write("tests/" + std::string(name), bytes);
}

std::string TempWorkplace::test_path(std::string_view name) const {
    return ct::utf8_from_path(m_place.tests() / ct::path_from_utf8(name));
}

}  // namespace ct::test
