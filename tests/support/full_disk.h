#pragma once

#include <filesystem>
#include <string_view>

namespace ct::test {

// A folder on a file system with no free space: a small tmpfs mounted on it (where this user may
// mount, usually root on Linux) holding `name` with `bytes` and a filler that takes the rest.
// Elsewhere the replace-file fault seam fails every write inside the folder with ENOSPC instead,
// and the output says so. At the end the tmpfs is unmounted, or the seam cleared and `name`
// removed, so that the folder holds what it held before, either way.
class FullDisk {
  public:
    FullDisk(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }

  private:
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    bool m_mounted = false;
};

}  // namespace ct::test
