// Where the attempts go: a new file each, never overwriting another, the pending folder while the
// journal cannot be written, and the hand-on at the next start.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "core/journal_folder.h"
#include "core/replace_file.h"
#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

ct::JournalEntry entry(const std::string& student) {
    ct::JournalEntry e;
    e.student = student;
    e.test = "t.txt";
    e.finished = {1'798'000'000, 180};
    e.questions = {{0, true, true, "1", "1", 5}};
    return e;
}

std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(folder, ec)) files.push_back(f.path());
    return files;
}

TEST(JournalFolder, NamesAFileByTheFinishAndTheStudent) {
    EXPECT_EQ(ct::journal_stem(entry("Иванова Анна")), "20261223-072640-Иванова_Анна");
    EXPECT_EQ(ct::journal_stem(entry("../../etc:passwd")), "20261223-072640-etc_passwd");
    EXPECT_EQ(ct::journal_stem(entry("  ")), "20261223-072640-_");
    // Invisible controls pasted with a name: a direction override, a joiner, a byte order mark.
    EXPECT_EQ(ct::journal_stem(entry("\u202Eанна\u200D Иванова\uFEFF")),
              "20261223-072640-анна_Иванова");
    EXPECT_EQ(ct::journal_stem(entry("\u202E\u2066")), "20261223-072640-_");
    const std::string long_name(60, 'x');
    EXPECT_EQ(ct::journal_stem(entry(long_name)).size(), 16u + 40u);
    EXPECT_EQ(ct::journal_stem(entry(std::string(30, 'x') + "ЖЖЖЖЖЖ")),
              "20261223-072640-" + std::string(30, 'x') + "ЖЖЖЖЖ")
        << "never cut inside a letter";
}

// Students of one class finishing in one second, on one shared folder: every attempt keeps a file
// of its own, whole.
TEST(JournalFolder, WritersOfOneNameAtOnceEachKeepTheirFile) {
    ct::test::TempWorkplace work;
    const fs::path journal = work.root() / "journal";
    fs::create_directory(journal);
    constexpr int kWriters = 8;
    std::vector<std::thread> writers;
    std::vector<fs::path> written(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            int error = 0;
            written[w] = ct::write_new_file(journal, "same", "attempt " + std::to_string(w), error);
        });
    }
    for (auto& t : writers) t.join();
    std::set<std::string> contents;
    for (const auto& f : files_in(journal)) contents.insert(ct::test::read_file(f));
    EXPECT_EQ(contents.size(), static_cast<std::size_t>(kWriters));
    std::set<fs::path> names;
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_FALSE(written[w].empty());
        EXPECT_EQ(ct::test::read_file(written[w]), "attempt " + std::to_string(w));
        // "same-" and a random part nobody can guess beside the readable one.
        const std::string name = written[w].filename().string();
        EXPECT_TRUE(name.starts_with("same-") && name.ends_with(".json") &&
                    name.size() == 5 + 16 + 5 &&
                    name.find_first_not_of("0123456789abcdef", 5) == 5 + 16)
            << name;
        names.insert(written[w].filename());
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kWriters));
    EXPECT_EQ(files_in(journal).size(), static_cast<std::size_t>(kWriters))
        << "no temporary left behind";
}

TEST(JournalFolder, KeepsAnAttemptPendingAndHandsItOnWhenTheJournalIsBack) {
    ct::test::TempWorkplace work;
    const ct::JournalPlaces places{work.root() / "share" / "journal", work.root() / "local"};

    const ct::Keeping first = ct::keep_attempt(places, entry("Анна"));
    EXPECT_EQ(first.where, ct::KeptIn::Pending);
    EXPECT_EQ(first.journal_error, ENOENT);
    ct::set_replace_fault(
        [](ct::ReplaceStep s) { return s == ct::ReplaceStep::Write ? ENOSPC : 0; });
    fs::create_directories(places.journal);
    const ct::Keeping second = ct::keep_attempt(places, entry("Борис"));
    EXPECT_EQ(second.where, ct::KeptIn::Nowhere) << "the fault fails the local folder too";
    ct::set_replace_fault(nullptr);
    EXPECT_TRUE(files_in(places.journal).empty()) << "a failed write leaves no empty file";
    ASSERT_EQ(files_in(places.pending).size(), 1u);
    const std::string kept = ct::test::read_file(first.file);

    fs::remove(places.journal);
    EXPECT_EQ(ct::hand_on_pending(places).left, 1) << "still unreachable: left where it is";
    fs::create_directories(places.journal);
    const ct::Handing handing = ct::hand_on_pending(places);
    EXPECT_EQ(handing.moved, 1);
    EXPECT_EQ(handing.left, 0);
    EXPECT_EQ(handing.set_aside, 0);
    EXPECT_TRUE(files_in(places.pending).empty());
    EXPECT_EQ(ct::test::read_file(places.journal / first.file.filename()), kept)
        << "moved under its name";
}

// A move cut short leaves the attempt in both folders: the next one finds its own bytes under its
// name and only removes the pending copy. Other bytes under the name are never replaced.
TEST(JournalFolder, AMoveCutShortIsFinishedAndATakenNameIsLeftAlone) {
    ct::test::TempWorkplace work;
    const ct::JournalPlaces places{work.root() / "journal", work.root() / "local"};
    fs::create_directories(places.journal);
    fs::create_directories(places.pending);
    const std::string a = ct::journal_text(entry("Анна")), b = ct::journal_text(entry("Борис"));
    work.write("local/x-0000000000000001.json", a);
    work.write("journal/x-0000000000000001.json", a);
    work.write("local/x-0000000000000002.json", b);
    work.write("journal/x-0000000000000002.json", "someone else's");

    const ct::Handing handing = ct::hand_on_pending(places);
    EXPECT_EQ(handing.moved, 2);
    EXPECT_TRUE(files_in(places.pending).empty());
    std::multiset<std::string> contents;
    for (const auto& f : files_in(places.journal)) contents.insert(ct::test::read_file(f));
    EXPECT_EQ(contents, (std::multiset<std::string>{a, b, "someone else's"}));
    EXPECT_EQ(ct::test::read_file(places.journal / "x-0000000000000002.json"), "someone else's");
}

// What no trainer wrote into the pending folder never reaches the journal: a half-written file,
// random bytes, a later version, a pipe, a folder, and a link, even to a real attempt. They go
// aside in one place; the link's own file is left as it was.
TEST(JournalFolder, MovesOnlyRegularFilesThatReadAsAttempts) {
    ct::test::TempWorkplace work;
    const ct::JournalPlaces places{work.root() / "journal", work.root() / "local"};
    fs::create_directories(places.journal);
    fs::create_directories(places.pending);
    const std::string attempt = ct::journal_text(entry("Анна"));
    work.write("local/good-1.json", attempt);
    work.write("local/half-1.json", attempt.substr(0, attempt.size() / 2));
    work.write("local/random-1.json", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11));
    std::string later = attempt;
    later.replace(later.find("\"version\": 1"), 12, "\"version\": 7");
    work.write("local/later-1.json", later);
    work.write("local/notes.txt", attempt);
    work.write("elsewhere.json", attempt);
    std::error_code ec;
    fs::create_symlink(work.root() / "elsewhere.json", places.pending / "link-1.json", ec);
    fs::create_directory(places.pending / "folder-1.json");
    ct::test::make_named_pipe(places.pending / "pipe-1.json");
    const std::size_t hostile = files_in(places.pending).size() - 1;

    const ct::Handing handing = ct::hand_on_pending(places);
    EXPECT_EQ(handing.moved, 1);
    EXPECT_EQ(handing.set_aside, static_cast<int>(hostile));
    EXPECT_EQ(handing.aside, places.pending / "set-aside");
    const auto journal = files_in(places.journal);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].filename(), "good-1.json");
    EXPECT_EQ(files_in(places.pending), std::vector<fs::path>{handing.aside});
    EXPECT_EQ(files_in(handing.aside).size(), hostile);
    EXPECT_EQ(ct::test::read_file(work.root() / "elsewhere.json"), attempt)
        << "the link's file stays";

    const ct::Handing again = ct::hand_on_pending(places);
    EXPECT_EQ(again.moved + again.set_aside + again.left, 0) << "what was set aside stays aside";
}

TEST(JournalFolder, KeepsOnePendingFolderForEachJournal) {
    const fs::path a = ct::pending_folder("/local", "/share/9a");
    EXPECT_EQ(a, ct::pending_folder("/local", "/share/./9a"));
    EXPECT_NE(a, ct::pending_folder("/local", "/share/9b"));
    EXPECT_EQ(a.parent_path(), fs::path("/local/journal-pending"));
}

}  // namespace
