#include "core/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ct {
namespace {

struct FaultHook {
    std::function<int(ReplaceStep)> fault;
    std::filesystem::path only_inside;
};

FaultHook& fault_hook() {
    static FaultHook hook;
    return hook;
}

bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::filesystem::path relative =
        file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

int injected(ReplaceStep step, const std::filesystem::path& target) {
    const FaultHook& hook = fault_hook();
    if (!hook.fault) return 0;
    if (!hook.only_inside.empty() && !inside(target, hook.only_inside)) return 0;
    return hook.fault(step);
}

#ifdef _WIN32

// Windows: the temporary is held open without sharing for writing, so a concurrent replace
// waits for it, and it is renamed through its own handle, so that no other writer can slip in
// between the last write and the rename.
class Temporary {
  public:
    explicit Temporary(const std::filesystem::path& path) : m_path(path) {}
    ~Temporary() {
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }

    int open() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            m_handle = CreateFileW(m_path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
            if (m_handle != INVALID_HANDLE_VALUE) return 0;
            if (GetLastError() != ERROR_SHARING_VIOLATION) return EACCES;
            Sleep(10);
        }
        return EBUSY;
    }

    int write(std::string_view bytes) {
        while (!bytes.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
            DWORD written = 0;
            if (!WriteFile(m_handle, bytes.data(), chunk, &written, nullptr) || written == 0)
                return GetLastError() == ERROR_DISK_FULL ? ENOSPC : EIO;
            bytes.remove_prefix(written);
        }
        return 0;
    }

    // The temporary is made hidden, so that no list shows it while it is written; the file it
    // becomes takes the replaced file's attributes, or none. Never the read-only one: such a
    // target is not replaced (rename_to), and a read-only temporary could not be discarded.
    int keep_mode_of(const std::filesystem::path& target) {
        const DWORD old = GetFileAttributesW(target.c_str());
        const DWORD kept = old & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        FILE_BASIC_INFO info{};  // times of zero are left as they are
        info.FileAttributes =
            old == INVALID_FILE_ATTRIBUTES || (old & FILE_ATTRIBUTE_DIRECTORY) || kept == 0
                ? FILE_ATTRIBUTE_NORMAL
                : kept;
        return SetFileInformationByHandle(m_handle, FileBasicInfo, &info, sizeof info) ? 0 : EACCES;
    }

    int sync() { return FlushFileBuffers(m_handle) ? 0 : EIO; }

    int rename_to(const std::filesystem::path& target) {
        const std::wstring name = target.wstring();
        std::string buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t), '\0');
        auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        info->ReplaceIfExists = TRUE;
        info->RootDirectory = nullptr;
        info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
        name.copy(info->FileName, name.size());
        // A target with the read-only attribute is never replaced on Windows (a POSIX rename
        // asks only the folder); Wine renames over one all the same, so the attribute is asked
        // first, and the refusal is final at once.
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return EACCES;
        // The target stays held for a moment by the replace that renamed it into place, until
        // that one closes its handle (or by a virus scanner): such a refusal is waited out.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (SetFileInformationByHandle(m_handle, FileRenameInfo, info,
                                           static_cast<DWORD>(buffer.size()))) {
                m_renamed = true;
                return 0;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
            Sleep(10);
        }
        return EACCES;
    }

    // The folder's entry is written through with the rename on Windows.
    int sync_folder() { return 0; }

    void discard() {
        if (m_handle == INVALID_HANDLE_VALUE || m_renamed) return;
        FILE_DISPOSITION_INFO dispose{TRUE};
        SetFileInformationByHandle(m_handle, FileDispositionInfo, &dispose, sizeof dispose);
    }

  private:
    std::filesystem::path m_path;
    HANDLE m_handle = INVALID_HANDLE_VALUE;
    bool m_renamed = false;
};

int create_new(const std::filesystem::path& path) {
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return 0;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return EEXIST;
    if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) return ENOENT;
    if (error == ERROR_DISK_FULL) return ENOSPC;
    return EACCES;
}

bool take_if_stale(const std::filesystem::path& path) {
    // A replace under way holds the file without delete sharing, so this open fails for it.
    HANDLE h = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    FILE_DISPOSITION_INFO dispose{TRUE};
    SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose);
    CloseHandle(h);
    return true;
}

OutputKind kind_of(const std::filesystem::path& target) {
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::regular)
        return OutputKind::Replace;
    return status.type() == std::filesystem::file_type::character ? OutputKind::Stream
                                                                  : OutputKind::Refuse;
}

int stream_to(const std::filesystem::path& target, std::span<const std::string_view> pieces) {
    std::ofstream out(target, std::ios::binary | std::ios::app);
    if (!out) return EACCES;
    for (const std::string_view bytes : pieces)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return out ? 0 : EIO;
}

std::optional<std::string> read_regular(const std::filesystem::path& path, std::size_t limit) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(
                         std::min<std::uintmax_t>(limit, std::filesystem::file_size(path, ec))),
                     '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

#else

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// POSIX: the temporary is locked while it is written and renamed, so a concurrent replace waits
// for it, and a lock taken on a name that was renamed away meanwhile is let go and taken again.
class Temporary {
  public:
    explicit Temporary(const std::filesystem::path& path) : m_path(path) {}
    ~Temporary() {
        if (m_fd >= 0) ::close(m_fd);
    }

    int open() {
        for (;;) {
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (m_fd < 0) return errno;
            while (::flock(m_fd, LOCK_EX) != 0)
                if (errno != EINTR) return errno;
            struct stat held {
            }, named{};
            if (::fstat(m_fd, &held) == 0 && ::stat(m_path.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return ::ftruncate(m_fd, 0) == 0 ? 0 : errno;
            ::close(m_fd);
            m_fd = -1;
        }
    }

    int write(std::string_view bytes) { return write_all(m_fd, bytes); }

    // The replaced file's permissions carry over: a source kept to its owner (0600) stays so.
    int keep_mode_of(const std::filesystem::path& target) {
        struct stat old {};
        if (::lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return 0;
        return ::fchmod(m_fd, old.st_mode & 07777) == 0 ? 0 : errno;
    }

    int sync() { return ::fsync(m_fd) == 0 ? 0 : errno; }

    int rename_to(const std::filesystem::path& target) {
        if (::rename(m_path.c_str(), target.c_str()) != 0) return errno;
        m_renamed = true;
        return 0;
    }

    int sync_folder() {
        const std::filesystem::path folder =
            m_path.parent_path().empty() ? "." : m_path.parent_path();
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) return errno;
        const int result = ::fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
        ::close(dir);
        return result;
    }

    // Still under the lock, so no concurrent replace has taken this name over.
    void discard() {
        if (m_fd >= 0 && !m_renamed) ::unlink(m_path.c_str());
    }

  private:
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_renamed = false;
};

int create_new(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

bool take_if_stale(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool removed = false;
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev && S_ISREG(named.st_mode))
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

// Whether the links from `target` pass through a descriptor of this process (/dev/stdout is a
// link to /proc/self/fd/1): the file at the end is one the shell opened for the tool.
bool through_descriptor(std::filesystem::path p) {
    constexpr int kMostLinks = 40;  // as many as the system itself follows
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec)) return false;
        std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec) return false;
        if (next.is_relative()) next = p.parent_path() / next;
        const std::string s = next.lexically_normal().string();
        if ((s.starts_with("/proc/") && s.find("/fd/") != std::string::npos) ||
            s.starts_with("/dev/fd/"))
            return true;
        p = next;
    }
    return false;
}

OutputKind kind_of(const std::filesystem::path& target) {
    struct stat named {
    }, reached{};
    // Not there yet, or not to be looked at: the replace says why.
    if (::lstat(target.c_str(), &named) != 0) return OutputKind::Replace;
    // A link to nothing is replaced as a link, as a link to a regular file is.
    if (::stat(target.c_str(), &reached) != 0)
        return S_ISLNK(named.st_mode) ? OutputKind::Replace : OutputKind::Refuse;
    if (S_ISCHR(reached.st_mode) || S_ISFIFO(reached.st_mode)) return OutputKind::Stream;
    if (!S_ISREG(reached.st_mode)) return OutputKind::Refuse;
    return S_ISLNK(named.st_mode) && through_descriptor(target) ? OutputKind::Stream
                                                                : OutputKind::Replace;
}

int stream_to(const std::filesystem::path& target, std::span<const std::string_view> pieces) {
    // Without blocking, a pipe no one reads fails at once; appending keeps what the shell's
    // ">>" already holds.
    const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat held {};
    int error = ::fstat(fd, &held) != 0 ? errno : 0;
    if (error == 0 && !S_ISCHR(held.st_mode) && !S_ISFIFO(held.st_mode) && !S_ISREG(held.st_mode))
        error = EINVAL;
    // Once open, a full pipe is waited on as any stream's writer waits.
    const int flags = error == 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (error == 0 && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
    for (const std::string_view bytes : pieces) {
        if (error == 0) error = write_all(fd, bytes);
    }
    ::close(fd);
    return error;
}

std::optional<std::string> read_regular(const std::filesystem::path& path, std::size_t limit) {
    // Without blocking, opening a pipe returns at once; it is then refused as not a file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(std::min<std::size_t>(limit, static_cast<std::size_t>(held.st_size)));
    char chunk[64 * 1024];
    while (text.size() < limit) {
        const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

#endif

}  // namespace

std::filesystem::path temporary_for(const std::filesystem::path& target) {
    std::filesystem::path name = ".";
    name += target.filename();
    name += ".partial";
    return target.parent_path() / name;
}

std::optional<ReplaceFailure> replace_file(const std::filesystem::path& target,
                                           std::string_view bytes) {
    return replace_file(target, std::span(&bytes, 1));
}

std::optional<ReplaceFailure> replace_file(const std::filesystem::path& target,
                                           std::span<const std::string_view> pieces) {
    Temporary temporary(temporary_for(target));
    const auto step = [&](ReplaceStep s, auto&& action) -> std::optional<ReplaceFailure> {
        int error = injected(s, target);
        if (error == 0) error = action();
        if (error == 0) return std::nullopt;
        temporary.discard();
        return ReplaceFailure{s, error};
    };
    if (auto f = step(ReplaceStep::Open, [&] {
            const int error = temporary.open();
            return error ? error : temporary.keep_mode_of(target);
        }))
        return f;
    if (auto f = step(ReplaceStep::Write, [&] {
            for (const std::string_view bytes : pieces) {
                if (const int error = temporary.write(bytes)) return error;
            }
            return 0;
        }))
        return f;
    if (auto f = step(ReplaceStep::Sync, [&] { return temporary.sync(); })) return f;
    if (auto f = step(ReplaceStep::Rename, [&] { return temporary.rename_to(target); })) return f;
    // The new content is in place; a folder that cannot be synced is still reported, because
    // the rename may not survive a power cut.
    return step(ReplaceStep::SyncFolder, [&] { return temporary.sync_folder(); });
}

int replace_fault(ReplaceStep step, const std::filesystem::path& target) {
    return injected(step, target);
}

int create_new_file(const std::filesystem::path& path) {
    const int error = injected(ReplaceStep::Open, path);
    return error != 0 ? error : create_new(path);
}

void remove_stale_temporary(const std::filesystem::path& target) {
    take_if_stale(temporary_for(target));
}

OutputKind output_kind(const std::filesystem::path& target) { return kind_of(target); }

int write_stream(const std::filesystem::path& target, std::string_view bytes) {
    return write_stream(target, std::span(&bytes, 1));
}

int write_stream(const std::filesystem::path& target, std::span<const std::string_view> pieces) {
    const int error = injected(ReplaceStep::Write, target);
    return error != 0 ? error : stream_to(target, pieces);
}

std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::size_t limit) {
    return read_regular(path, limit);
}

void set_replace_fault(std::function<int(ReplaceStep)> fault,
                       const std::filesystem::path& only_inside) {
    fault_hook() = {std::move(fault), only_inside};
}

}  // namespace ct
