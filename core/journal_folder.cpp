#include "core/journal_folder.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "core/file_name.h"
#include "core/journal_record.h"
#include "core/shared_folder.h"
#include "core/utf8.h"

namespace ct {
namespace {

constexpr std::string_view kExtension = ".json";
// A new random part for a name that is taken: with 64 random bits a second try is already a
// rarity, so a run of failures means the folder answers EEXIST to everything.
constexpr int kNameTries = 8;
constexpr std::size_t kMaxNameBytes = 40;

// The student's name as a part of a file name: letters (Cyrillic ones included) and digits kept,
// every other character one "_", invisible controls dropped, at most kMaxNameBytes bytes and never
// cut inside a letter.
std::string name_part(std::string_view name) {
    std::string part;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t at = i;
        const auto c = next_code_point(name, i);
        if (c && *c >= 0x80 && is_invisible_control(*c)) continue;
        const bool letter =
            c && (*c < 0x80 ? std::isalnum(static_cast<unsigned char>(*c)) != 0 : *c > 0xBF);
        const std::string piece = letter ? std::string(name.substr(at, i - at)) : "_";
        if (piece == "_" && (part.empty() || part.back() == '_')) continue;
        if (part.size() + piece.size() > kMaxNameBytes) break;
        part += piece;
    }
    while (!part.empty() && part.back() == '_') part.pop_back();
    return part.empty() ? "_" : part;
}

std::string new_name(std::string_view stem) {
    return std::string(stem) + "-" + unguessable_part() + std::string(kExtension);
}

// The pending folder's own: made when missing, this user's alone.
void make_private_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::create_directories(folder, ec))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
}

// A pending file that is no attempt goes out of the way, under its own name when it is free.
bool set_aside(const std::filesystem::path& pending, const std::filesystem::path& aside,
               const std::string& name) {
    make_private_folder(aside);
    const std::filesystem::path from = pending / path_from_utf8(name);
    int error = rename_without_replacing(from, aside / path_from_utf8(name));
    for (int t = 0; error == EEXIST && t < kNameTries; ++t)
        error =
            rename_without_replacing(from, aside / path_from_utf8(name + "-" + unguessable_part()));
    return error == 0;
}

// One pending attempt into the journal: 0, or the journal's error.
int move_one(const JournalPlaces& places, const std::string& name, const std::string& bytes) {
    int error = write_new_whole_file(places.journal, name, bytes);
    if (error == EEXIST) {
        // The same bytes under the same name: a move that stopped before the pending copy went.
        const auto there = read_regular_file(places.journal, name, kMaxAttemptBytes);
        if (!there || *there != bytes) {
            std::string stem = name.substr(0, name.size() - kExtension.size());
            if (const auto dash = stem.rfind('-'); dash != std::string::npos) stem.erase(dash);
            write_new_file(places.journal, stem, bytes, error);
        } else {
            error = 0;
        }
    }
    if (error != 0) return error;
    std::error_code ignored;
    std::filesystem::remove(places.pending / path_from_utf8(name), ignored);
    return 0;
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
    for (int t = 0; t < kNameTries; ++t) {
        const std::string name = new_name(stem);
        error = write_new_whole_file(folder, name, bytes);
        if (error == 0) return folder / path_from_utf8(name);
        if (error != EEXIST) return {};
    }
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
    make_private_folder(places.pending);
    int pending_error = 0;
    k.file = write_new_file(places.pending, stem, bytes, pending_error);
    k.where = k.file.empty() ? KeptIn::Nowhere : KeptIn::Pending;
    return k;
}

Handing hand_on_pending(const JournalPlaces& places, std::stop_token stop) {
    // A hand-on at start-up may still run when a finish starts another.
    static std::mutex turns;
    const std::lock_guard<std::mutex> turn(turns);
    Handing h;
    h.aside = places.pending / std::string(kSetAsideFolder);
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(places.pending, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = utf8_from_path(it->path().filename());
        // Hidden names are the temporaries of writes under way or cut short.
        if (name.starts_with(".") || name == kSetAsideFolder) continue;
        names.push_back(name);
    }
    for (const std::string& name : names) {
        if (stop.stop_requested()) break;
        if (h.left > 0) {  // the journal refused one already
            ++h.left;
            continue;
        }
        const auto bytes = name.ends_with(kExtension)
                               ? read_regular_file(places.pending, name, kMaxAttemptBytes)
                               : std::nullopt;
        if (!bytes || !read_journal_text(*bytes).entry) {
            h.set_aside += set_aside(places.pending, h.aside, name);
            continue;
        }
        if (move_one(places, name, *bytes) == 0) {
            ++h.moved;
        } else {
            ++h.left;
        }
    }
    return h;
}

}  // namespace ct
