#include "core/shared_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>

#include "core/file_name.h"
#include "core/replace_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ct {
namespace {

// The folder's own name without a trailing separator, which would make the last part followed
// when it is a link.
std::filesystem::path folder_name(const std::filesystem::path& folder) {
    std::filesystem::path f = folder.lexically_normal();
    if (f.filename().empty() && f.has_parent_path() && f != f.root_path()) f = f.parent_path();
    return f.empty() ? std::filesystem::path(".") : f;
}

std::string temporary_name(const std::string& name) {
    return "." + name + "." + unguessable_part() + ".partial";
}

#ifdef _WIN32

int error_number(DWORD error) {
    switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        default:
            return EACCES;
    }
}

class Handle {
  public:
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() {
        if (ok()) CloseHandle(m_h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool ok() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }

  private:
    HANDLE m_h;
};

// The folder held open, and neither renamed nor removed while it is held: every later step goes
// to the folder that was checked. A reparse point (a link or a junction) is refused. Only its
// attributes are asked for: a class may create files in it without the right to list it.
int hold_folder(const std::filesystem::path& folder, std::optional<Handle>& held) {
    held.emplace(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!held->ok()) return error_number(GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(held->get(), &info)) return EACCES;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return ELOOP;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
    return 0;
}

void discard(HANDLE h) {
    FILE_DISPOSITION_INFO dispose{TRUE};
    SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose);
}

int write_all(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0)
            return error_number(GetLastError());
        bytes.remove_prefix(written);
    }
    return 0;
}

// Renamed through its own handle, never over a file that exists.
int rename_new(HANDLE h, const std::filesystem::path& target) {
    const std::wstring name = target.wstring();
    std::string buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t), '\0');
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    name.copy(info->FileName, name.size());
    if (SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(buffer.size())))
        return 0;
    return error_number(GetLastError());
}

int write_into(const std::filesystem::path& folder, const std::string& name,
               std::string_view bytes) {
    std::optional<Handle> held;
    if (const int e = hold_folder(folder, held)) return e;
    const std::filesystem::path target = folder / path_from_utf8(name);
    // The hidden attribute keeps it out of every list while it is written.
    Handle file(CreateFileW((folder / path_from_utf8(temporary_name(name))).c_str(),
                            GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN,
                            nullptr));
    if (!file.ok()) return error_number(GetLastError());
    const auto step = [&](ReplaceStep s, auto&& action) {
        int error = replace_fault(s, target);
        if (error == 0) error = action();
        if (error != 0) discard(file.get());
        return error;
    };
    if (const int e = step(ReplaceStep::Write, [&] { return write_all(file.get(), bytes); }))
        return e;
    if (const int e =
            step(ReplaceStep::Sync, [&] { return FlushFileBuffers(file.get()) ? 0 : EIO; }))
        return e;
    FILE_BASIC_INFO plain{};
    plain.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    SetFileInformationByHandle(file.get(), FileBasicInfo, &plain, sizeof plain);
    return step(ReplaceStep::Rename, [&] { return rename_new(file.get(), target); });
}

#else

// A shared folder may be written into without being listed (chmod 1733): the folder is opened
// only as a place to work in, which needs no right to read it, where the system can.
#ifdef O_PATH
constexpr int kFolderOnly = O_PATH;
#else
constexpr int kFolderOnly = O_RDONLY;
#endif

class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    bool ok() const { return m_fd >= 0; }
    int get() const { return m_fd; }

  private:
    int m_fd;
};

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The temporary takes the name only while it is free. A link is the way every POSIX file system
// has; one that refuses links (a share mounted without them) may still rename without replacing;
// one that can do neither gets an empty file of the name by exclusive create, ours alone, which
// the temporary then replaces.
int take_name(int dir, const std::string& temporary, const std::string& name) {
    if (::linkat(dir, temporary.c_str(), dir, name.c_str(), 0) == 0) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    if (::renameat2(dir, temporary.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    const int placeholder =
        ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (placeholder < 0) return errno;
    ::close(placeholder);
    return ::renameat(dir, temporary.c_str(), dir, name.c_str()) == 0 ? 0 : errno;
}

int write_into(const std::filesystem::path& folder, const std::string& name,
               std::string_view bytes) {
    const Descriptor dir(
        ::open(folder.c_str(), kFolderOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.ok()) {
        const int error = errno;
        struct stat link {};
        return ::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode) ? ELOOP : error;
    }
    struct stat held {};
    if (::fstat(dir.get(), &held) != 0) return errno;
    // A folder that hands its group on is the teacher's: the group may read, nobody else.
    const mode_t mode = (held.st_mode & S_ISGID) ? 0640 : 0600;
    const std::filesystem::path target = folder / name;
    const std::string temporary = temporary_name(name);
    const Descriptor file(::openat(dir.get(), temporary.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.ok()) return errno;
    const auto step = [&](ReplaceStep s, auto&& action) {
        int error = replace_fault(s, target);
        if (error == 0) error = action();
        if (error != 0) ::unlinkat(dir.get(), temporary.c_str(), 0);
        return error;
    };
    if (const int e = step(ReplaceStep::Write, [&] {
            return ::fchmod(file.get(), mode) == 0 ? write_all(file.get(), bytes) : errno;
        }))
        return e;
    if (const int e = step(ReplaceStep::Sync, [&] { return ::fsync(file.get()) == 0 ? 0 : errno; }))
        return e;
    if (const int e =
            step(ReplaceStep::Rename, [&] { return take_name(dir.get(), temporary, name); }))
        return e;
    // The new name may not survive a power cut until the folder is synced; the file is whole
    // either way, so a folder that cannot be synced (or read, to sync it) does not fail the write.
    const Descriptor synced(::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.ok()) ::fsync(synced.get());
    return 0;
}

#endif

}  // namespace

std::string unguessable_part() {
    std::random_device source;
    const unsigned long long high = source(), low = source();
    char text[17];
    std::snprintf(text, sizeof text, "%08llx%08llx", high & 0xFFFFFFFFull, low & 0xFFFFFFFFull);
    return text;
}

int write_new_whole_file(const std::filesystem::path& folder, const std::string& name,
                         std::string_view bytes) {
    const std::filesystem::path place = folder_name(folder);
    if (const int e = replace_fault(ReplaceStep::Open, place / path_from_utf8(name))) return e;
    return write_into(place, name, bytes);
}

#ifdef _WIN32

std::optional<std::string> read_regular_file(const std::filesystem::path& folder,
                                             const std::string& name, std::uintmax_t max_bytes) {
    const Handle file(CreateFileW((folder / path_from_utf8(name)).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.ok() || GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
        return std::nullopt;
    const std::uintmax_t size = (std::uintmax_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > max_bytes) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    DWORD got = 0;
    if (size > 0 && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(size), &got, nullptr) ||
                     got != size))
        return std::nullopt;
    return bytes;
}

int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING a file that exists is never replaced; a link moves as
    // itself.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)
               ? 0
               : error_number(GetLastError());
}

#else

std::optional<std::string> read_regular_file(const std::filesystem::path& folder,
                                             const std::string& name, std::uintmax_t max_bytes) {
    // Not blocking, so that a pipe planted under the name cannot hold the reader.
    const Descriptor file(
        ::open((folder / name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!file.ok() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > max_bytes)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;  // shorter than it said: changed while read
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // Where the file system cannot rename so: a link, which never replaces, then the old name.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

#endif

}  // namespace ct
