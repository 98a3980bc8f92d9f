#include "core/workplace.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/blanks.h"
#include "core/cp1251.h"
#include "core/memory_files.h"
#include "core/utf8.h"

namespace ct {

namespace {

// Latin and Cyrillic capitals as small letters, the letters Windows folds in the names of tests.
char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, Ё among them
    return c;
}

// The characters of a name; a broken byte stands for itself, one character beyond Unicode.
std::u32string characters(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        const auto c = next_code_point(utf8, i);
        out += c ? *c : char32_t{0x110000} + static_cast<unsigned char>(utf8[at]);
    }
    return out;
}

}  // namespace

std::string folded(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        if (const auto c = next_code_point(utf8, i)) {
            append_utf8(out, lower(*c));
        } else {
            out += utf8[at];
        }
    }
    return out;
}

bool wildcard_match(std::string_view folded_pattern, std::string_view folded_name) {
    // Greedy match with one backtrack point: enough for '*' and '?' and linear in practice. '?'
    // is one character, so the two are compared character by character.
    const std::u32string p = characters(folded_pattern);
    const std::u32string n = characters(folded_name);
    std::size_t pi = 0, ni = 0, star = std::string::npos, resume = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++pi, ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            resume = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++resume;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

bool matches_pattern(std::string_view pattern, std::string_view name) {
    return wildcard_match(folded(pattern), folded(name));
}

namespace {

// The one rule of the file lists: a hidden (dot) file never shows, any other when it matches.
bool listed(std::string_view folded_pattern, std::string_view folded_name) {
    return !folded_name.empty() && folded_name.front() != '.' &&
           wildcard_match(folded_pattern, folded_name);
}

}  // namespace

std::vector<std::string> list_files(const std::filesystem::path& folder, std::string_view pattern) {
    // A folder of thousands of tests must list at once: each name is folded once, for both
    // the pattern and the order.
    const std::string folded_pattern = folded(pattern);
    std::vector<std::pair<std::string, std::string>> found;  // folded, as on disk
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        std::string name = utf8_from_path(it->path().filename());
        std::string key = folded(name);
        if (listed(folded_pattern, key)) found.emplace_back(std::move(key), std::move(name));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& [key, name] : found) names.push_back(std::move(name));
    return names;
}

namespace {

// Only regular files, links to them included: a named pipe would block the reader until some
// writer came, and a folder or a device is no picture or text.
bool present(const std::filesystem::path& p) {
    if (const MemoryFiles* files = memory_files()) return files->contains(p.native());
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::optional<std::filesystem::path> case_insensitive(const std::filesystem::path& folder,
                                                      std::string_view name) {
    const std::string wanted = folded(name);
    if (const MemoryFiles* files = memory_files()) {
        for (const auto& [path, content] : *files) {
            const std::filesystem::path p(path);
            if (p.parent_path() == folder && folded(utf8_from_path(p.filename())) == wanted)
                return p;
        }
        return std::nullopt;
    }
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (folded(utf8_from_path(it->path().filename())) == wanted && present(it->path()))
            return it->path();
    }
    return std::nullopt;
}

}  // namespace

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == name.npos;
}

bool is_single_name(std::string_view name) {
    if (name.empty() || name.find('\0') != name.npos) return false;
    const auto path = path_from_utf8(name);
    return path == path.filename() && path != "." && path != "..";
}

namespace {

std::optional<std::filesystem::path> find_spelled(const std::filesystem::path& folder,
                                                  std::string_view name, std::string_view trimmed) {
    for (std::string_view candidate : {name, trimmed}) {
        const auto exact = folder / path_from_utf8(candidate);
        if (present(exact)) return as_spelled_in_folder(exact);
    }
    return case_insensitive(folder, trimmed);
}

}  // namespace

std::optional<std::filesystem::path> find_in_folder(const std::filesystem::path& folder,
                                                    std::string_view name, TrailingBlanks blanks) {
    const std::string trimmed =
        blanks == TrailingBlanks::MayBeDropped ? trim_right(name) : std::string(name);
    if (!is_plain_file_name(name) || !is_plain_file_name(trimmed)) return std::nullopt;
    return find_spelled(folder, name, trimmed);
}

std::optional<std::filesystem::path> find_picture(const std::filesystem::path& folder,
                                                  std::string_view name) {
    return find_in_folder(folder, name, TrailingBlanks::MayBeDropped);
}

std::optional<std::filesystem::path> find_listed(const std::filesystem::path& folder,
                                                 std::string_view name) {
    if (!is_single_name(name)) return std::nullopt;
    return find_spelled(folder, name, name);
}

std::string readable_name(std::string_view name) {
    return is_utf8(name) ? std::string(name) : decode_cp1251(name);
}

}  // namespace ct
