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
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_FALSE(written[w].empty());
        EXPECT_EQ(ct::test::read_file(written[w]), "attempt " + std::to_string(w));
    }
    int error = 0;
    const fs::path next = ct::write_new_file(journal, "same", "later", error);
    EXPECT_EQ(next.filename(), "same-" + std::to_string(kWriters + 1) + ".json");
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
    int error = 0;
    ct::write_new_file(places.journal, "20261223-072640-Анна", "someone else's", error);
    const ct::Handing handing = ct::hand_on_pending(places);
    EXPECT_EQ(handing.moved, 1);
    EXPECT_EQ(handing.left, 0);
    EXPECT_TRUE(files_in(places.pending).empty());
    const fs::path moved = places.journal / fs::path(u8"20261223-072640-Анна-2.json");
    EXPECT_EQ(ct::test::read_file(moved), kept)
        << "moved beside the file that took its name, not over it";
}

TEST(JournalFolder, KeepsOnePendingFolderForEachJournal) {
    const fs::path a = ct::pending_folder("/local", "/share/9a");
    EXPECT_EQ(a, ct::pending_folder("/local", "/share/./9a"));
    EXPECT_NE(a, ct::pending_folder("/local", "/share/9b"));
    EXPECT_EQ(a.parent_path(), fs::path("/local/journal-pending"));
}

}  // namespace
