#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "core/file_name.h"
#include "core/replace_file.h"
#include "tests/support/fixtures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void put(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct FaultReset {
    ~FaultReset() { ct::set_replace_fault(nullptr); }
};

TEST(ReplaceFile, WritesNewContentAndLeavesNoTemporary) {
    ct::test::TempWorkplace dir;
    const fs::path target = dir.root() / "Tfon.ini";
    put(target, "old\r\n");
    EXPECT_FALSE(ct::replace_file(target, "new\r\n"));
    EXPECT_EQ(ct::test::read_file(target), "new\r\n");
    EXPECT_FALSE(fs::exists(ct::temporary_for(target)));
    EXPECT_FALSE(ct::replace_file(dir.root() / "fresh.txt", ""));
    EXPECT_TRUE(fs::exists(dir.root() / "fresh.txt"));
    // Given in pieces, empty ones among them, the bytes follow one another.
    const std::string_view pieces[] = {"ab", "", "cd\r\n", ""};
    EXPECT_FALSE(ct::replace_file(target, pieces));
    EXPECT_EQ(ct::test::read_file(target), "abcd\r\n");
}

// A replaced file keeps its permissions, whatever a fresh one would get; a new one gets the usual.
TEST(ReplaceFile, KeepsTheModeOfTheFileItReplaces) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps attributes, not permission bits";
#endif
    ct::test::TempWorkplace dir;
    const fs::path kept = dir.root() / "private.toml";
    for (const auto mode :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read}) {
        put(kept, "old");
        fs::permissions(kept, mode);
        ASSERT_FALSE(ct::replace_file(kept, "new"));
        EXPECT_EQ(ct::test::read_file(kept), "new");
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, mode);
    }
    const fs::path fresh = dir.root() / "fresh.txt";
    ASSERT_FALSE(ct::replace_file(fresh, "new"));
    EXPECT_TRUE((fs::status(fresh).permissions() & fs::perms::owner_write) != fs::perms::none);
}

TEST(ReplaceFile, TemporaryIsHiddenBesideTheTarget) {
    const fs::path t = ct::temporary_for(fs::path("testback") / "Tfon.ini");
    EXPECT_EQ(t.parent_path(), fs::path("testback"));
    EXPECT_EQ(t.filename().string().front(), '.');
    EXPECT_NE(t.filename(), fs::path("Tfon.ini"));
}

// A failure at any step before the rename (a full disk shows as a failed write or sync) keeps
// the old file byte for byte and removes the temporary.
TEST(ReplaceFile, FailedStepKeepsTheOldFile) {
    const ct::ReplaceStep steps[] = {ct::ReplaceStep::Open, ct::ReplaceStep::Write,
                                     ct::ReplaceStep::Sync, ct::ReplaceStep::Rename};
    for (const auto failing : steps) {
        SCOPED_TRACE(static_cast<int>(failing));
        FaultReset reset;
        ct::test::TempWorkplace dir;
        const fs::path target = dir.root() / "Tfon.ini";
        put(target, "fon.jpg\r\n");
        ct::set_replace_fault([failing](ct::ReplaceStep s) { return s == failing ? ENOSPC : 0; });
        const auto failure = ct::replace_file(target, "new.jpg\r\n");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, failing);
        EXPECT_EQ(failure->error, ENOSPC);
        EXPECT_EQ(ct::test::read_file(target), "fon.jpg\r\n");
        EXPECT_FALSE(fs::exists(ct::temporary_for(target)));
    }
}

TEST(ReplaceFile, MissingFolderFailsAtOpen) {
    ct::test::TempWorkplace dir;
    const auto failure = ct::replace_file(dir.root() / "absent" / "Tfon.ini", "x");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, ct::ReplaceStep::Open);
}

TEST(ReplaceFile, StaleTemporaryIsRemovedAndNothingElse) {
    ct::test::TempWorkplace dir;
    const fs::path target = dir.root() / "Tfon.ini";
    put(target, "fon.jpg\r\n");
    put(ct::temporary_for(target), "half");
    put(dir.root() / "Tfon.ini.bak", "keep");
    ct::remove_stale_temporary(target);
    EXPECT_FALSE(fs::exists(ct::temporary_for(target)));
    EXPECT_EQ(ct::test::read_file(target), "fon.jpg\r\n");
    EXPECT_EQ(ct::test::read_file(dir.root() / "Tfon.ini.bak"), "keep");
    ct::remove_stale_temporary(target);  // nothing left to remove
}

// Writers racing on one target never mix their bytes: the file is always one whole value.
TEST(ReplaceFile, ConcurrentReplacesLeaveOneWholeValue) {
    ct::test::TempWorkplace dir;
    const fs::path target = dir.root() / "Tfon.ini";
    const std::string a(64 * 1024, 'a'), b(64 * 1024, 'b');
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i) EXPECT_FALSE(ct::replace_file(target, w % 2 ? a : b));
        });
    for (auto& t : writers) t.join();
    const std::string final = ct::test::read_file(target);
    EXPECT_TRUE(final == a || final == b);
    EXPECT_FALSE(fs::exists(ct::temporary_for(target)));
}

// A pupil's working folder and file named in Cyrillic, as on a Russian Windows
// ("C:\\Users\\Ученик\\Мои тесты"): the temporary and the rename go through the same names.
TEST(ReplaceFile, CyrillicFolderAndName) {
    ct::test::TempWorkplace dir;
    const fs::path folder =
        dir.root() / ct::path_from_utf8("Ученик") / ct::path_from_utf8("Мои тесты");
    fs::create_directories(folder);
    const fs::path target = folder / ct::path_from_utf8("Фон выбран.ini");
    put(target, "old\r\n");
    EXPECT_FALSE(ct::replace_file(target, "новый\r\n"));
    EXPECT_EQ(ct::test::read_file(target), "новый\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A read-only file: Windows never replaces one that has the read-only attribute, and the refusal
// keeps it whole and leaves no temporary; a POSIX rename asks only the folder, so there the file
// is replaced.
TEST(ReplaceFile, ReadOnlyTarget) {
    ct::test::TempWorkplace dir;
    const fs::path target = dir.root() / "Tfon.ini";
    put(target, "fon.jpg\r\n");
    fs::permissions(target,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto failure = ct::replace_file(target, "new.jpg\r\n");
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    if (ct::test::system_replaces_read_only_file()) {
        EXPECT_FALSE(failure);
        EXPECT_EQ(ct::test::read_file(target), "new.jpg\r\n");
    } else {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, ct::ReplaceStep::Rename);
        EXPECT_EQ(failure->error, EACCES);
        EXPECT_EQ(ct::test::read_file(target), "fon.jpg\r\n");
    }
    EXPECT_FALSE(fs::exists(ct::temporary_for(target)));
}

}  // namespace
