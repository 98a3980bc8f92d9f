#include "tests/support/full_disk.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/replace_file.h"

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace ct::test {

namespace {

// Writes until the file system refuses: then not one more byte fits.
void fill(const std::filesystem::path& path) {
    std::ofstream out;
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.open(path, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    out.clear();
    while (out.put('x')) {
    }
}

}  // namespace

FullDisk::FullDisk(const std::filesystem::path& folder, std::string_view name,
                   std::string_view bytes)
    : m_folder(folder), m_file(folder / name) {
#ifdef __linux__
    m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,nr_inodes=64") == 0;
#endif
    std::ofstream(m_file, std::ios::binary) << bytes;
    if (m_mounted) {
        fill(folder / "filler");
        std::puts("full disk: a 64 KiB tmpfs filled to the last byte");
    } else {
        ct::set_replace_fault(
            [](ct::ReplaceStep step) { return step == ct::ReplaceStep::Write ? ENOSPC : 0; },
            folder);
        std::puts(
            "full disk: no tmpfs may be mounted here, so the fault seam alone fails the write");
    }
}

FullDisk::~FullDisk() {
#ifdef __linux__
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
#endif
    if (!m_mounted) {
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }
    ct::set_replace_fault(nullptr);
}

}  // namespace ct::test
