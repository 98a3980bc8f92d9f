#include "core/journal_folder.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/file_name.h"
#include "core/replace_file.h"

namespace ct {
namespace {

constexpr std::string_view kExtension = ".json";
// Far more writers than one class holds finishing in one second; past it the folder refuses.
constexpr int kMaxNumber = 10000;
constexpr std::size_t kMaxNameBytes = 40;
// An attempt's file is a few kilobytes; a pending file beyond this is no attempt of ours.
constexpr std::uintmax_t kMaxPendingBytes = 1 << 20;

// The student's name as a part of a file name: letters (Cyrillic ones included) and digits kept,
// every other character one "_", at most kMaxNameBytes bytes and never cut inside a letter.
std::string name_part(std::string_view name) {
    std::string part;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        std::size_t length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const bool letter =
            c < 0x80 ? std::isalnum(c) != 0 : c >= 0xC0 && i + length <= name.size();
        if (!letter) length = 1;
        const std::string piece = letter ? std::string(name.substr(i, length)) : "_";
        i += length;
        if (piece == "_" && (part.empty() || part.back() == '_')) continue;
        if (part.size() + piece.size() > kMaxNameBytes) break;
        part += piece;
    }
    while (!part.empty() && part.back() == '_') part.pop_back();
    return part.empty() ? "_" : part;
}

// The whole file, whose size was checked; empty when it cannot be read.
std::string read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in.bad() ? std::string() : bytes.str();
}

}  // namespace

std::filesystem::path pending_folder(const std::filesystem::path& local,
                                     const std::filesystem::path& journal) {
    // FNV-1a of the journal folder's absolute name: stable across runs and builds.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(journal, ec);
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : utf8_from_path((ec ? journal : absolute).lexically_normal())) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(h));
    return local / "journal-pending" / key;
}

std::string journal_stem(const JournalEntry& entry) {
    const std::string t = iso_text(entry.finished);  // 2026-12-25T04:23:45+03:00
    const std::string stamp = t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2) + "-" +
                              t.substr(11, 2) + t.substr(14, 2) + t.substr(17, 2);
    return stamp + "-" + name_part(entry.student);
}

std::filesystem::path write_new_file(const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view bytes, int& error) {
    for (int n = 1; n <= kMaxNumber; ++n) {
        const std::filesystem::path file =
            folder /
            path_from_utf8(std::string(stem) + "-" + std::to_string(n) + std::string(kExtension));
        error = create_new_file(file);
        if (error == EEXIST) continue;
        if (error != 0) return {};
        // The name is ours now; the content replaces the empty file whole.
        if (const auto failure = replace_file(file, bytes);
            failure && failure->step != ReplaceStep::SyncFolder) {
            error = failure->error;
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            return {};
        }
        error = 0;
        return file;
    }
    error = EEXIST;
    return {};
}

Keeping keep_attempt(const JournalPlaces& places, const JournalEntry& entry) {
    const std::string stem = journal_stem(entry);
    const std::string bytes = journal_text(entry);
    Keeping k;
    k.file = write_new_file(places.journal, stem, bytes, k.journal_error);
    if (!k.file.empty()) {
        k.where = KeptIn::Journal;
        return k;
    }
    std::error_code ec;
    std::filesystem::create_directories(places.pending, ec);
    int pending_error = 0;
    k.file = write_new_file(places.pending, stem, bytes, pending_error);
    k.where = k.file.empty() ? KeptIn::Nowhere : KeptIn::Pending;
    return k;
}

Handing hand_on_pending(const JournalPlaces& places) {
    Handing h;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::directory_iterator(places.pending, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = utf8_from_path(it->path().filename());
        if (name.starts_with(".") || !name.ends_with(kExtension)) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind) || it->file_size(kind) > kMaxPendingBytes) continue;
        files.push_back(it->path());
    }
    for (const auto& file : files) {
        std::string stem = utf8_from_path(file.stem());
        // "<stem>-<n>": the journal gives the file its own number.
        if (const auto dash = stem.rfind('-'); dash != std::string::npos) stem.erase(dash);
        const std::string bytes = read_whole(file);
        if (bytes.empty()) continue;
        int error = 0;
        if (write_new_file(places.journal, stem, bytes, error).empty()) {
            ++h.left;
            continue;
        }
        std::filesystem::remove(file, ec);
        ++h.moved;
    }
    return h;
}

}  // namespace ct
