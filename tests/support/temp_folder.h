#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/workplace.h"

namespace ct::test {

// The bytes of a file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, never one that another test program running
// at the same time has taken; removed with its content at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes `bytes` as `relative` (UTF-8, e.g. "tests/a.txt"), making its folders, and returns
    // its full path.
    std::filesystem::path write(std::string_view relative, std::string_view bytes) const;
    // The bytes of `relative`; empty when it cannot be read.
    std::string read(std::string_view relative) const;

  private:
    std::filesystem::path m_path;
};

// A temporary working folder with empty tests/ and testback/.
class TempWorkplace : public TempFolder {
  public:
    TempWorkplace();

    const ct::Workplace& place() const { return m_place; }
    std::filesystem::path root() const { return path(); }
    // Writes tests/`name` from lines, each ended by `ending`.
    std::filesystem::path write_test(std::string_view name, const std::vector<std::string>& lines,
                                     std::string_view ending = "\r\n") const;
    // The path the core hands to the desk for tests/`name`.
    std::string test_path(std::string_view name) const;

  private:
    ct::Workplace m_place;
};

}  // namespace ct::test
