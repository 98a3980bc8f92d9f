#include "core/file_name.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace ct {

#ifdef _WIN32

namespace {

// The converters of the system rather than those of std::filesystem, which throw on a name that
// is no valid UTF-8 or UTF-16; these put U+FFFD in its place.
std::wstring utf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
    return out;
}

std::string utf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

std::filesystem::path path_from_utf8(std::string_view name) {
    return std::filesystem::path(utf16(name));
}

std::string utf8_from_path(const std::filesystem::path& path) { return utf8(path.native()); }

std::filesystem::path as_spelled_in_folder(const std::filesystem::path& path) {
    WIN32_FIND_DATAW found;
    const HANDLE h = FindFirstFileW(path.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return path;
    FindClose(h);
    return path.parent_path() / found.cFileName;
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    SetConsoleOutputCP(CP_UTF8);
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide) return std::vector<std::string>(argv + (argc > 0), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < n; ++i) args.push_back(utf8(wide[i]));
    LocalFree(wide);
    return args;
}

#else

std::filesystem::path path_from_utf8(std::string_view name) {
    return std::filesystem::path(std::string(name));
}

std::string utf8_from_path(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path as_spelled_in_folder(const std::filesystem::path& path) { return path; }

std::vector<std::string> program_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0), argv + argc);
}

#endif

}  // namespace ct
