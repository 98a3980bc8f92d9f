// Writing into a folder that classmates share: nothing planted there is followed or replaced, the
// attempt is the student's and the teacher's to read, and a classmate can neither list, read,
// replace nor redirect it. The classmates are real local users.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/journal_folder.h"
#include "core/shared_folder.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_folder.h"

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

TEST(SharedFolder, RefusesAFolderWhoseNameIsALinkAndWritesNothingThere) {
    ct::test::TempWorkplace work;
    fs::create_directory(work.root() / "real");
    std::error_code ec;
    fs::create_directory_symlink(work.root() / "real", work.root() / "journal", ec);
    if (ec) GTEST_SKIP() << "this user may not make a link here: " << ec.message();
    for (const fs::path& folder : {work.root() / "journal", work.root() / "journal" / ""}) {
        EXPECT_EQ(ct::write_new_whole_file(folder, "a.json", "x"), ELOOP) << folder;
    }
    EXPECT_TRUE(fs::is_empty(work.root() / "real"));
}

TEST(SharedFolder, NeverReplacesWhatIsThereNorLeavesATemporary) {
    ct::test::TempWorkplace work;
    work.write("j/taken.json", "someone's");
    std::error_code ec;
    fs::create_symlink(work.root() / "mine", work.root() / "j" / "link.json", ec);
    EXPECT_EQ(ct::write_new_whole_file(work.root() / "j", "taken.json", "attempt"), EEXIST);
    if (!ec) {
        EXPECT_EQ(ct::write_new_whole_file(work.root() / "j", "link.json", "attempt"), EEXIST);
        EXPECT_FALSE(fs::exists(work.root() / "mine")) << "the link was not followed";
    }
    EXPECT_EQ(ct::test::read_file(work.root() / "j" / "taken.json"), "someone's");
    EXPECT_EQ(ct::write_new_whole_file(work.root() / "j", "new.json", "attempt"), 0);
    EXPECT_EQ(ct::test::read_file(work.root() / "j" / "new.json"), "attempt");
    int entries = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(work.root() / "j")) ++entries;
    EXPECT_EQ(entries, ec ? 2 : 3) << "no temporary stays";
}

#ifdef __linux__

mode_t mode_of(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(SharedFolder, AFileIsTheOwnersAloneOrItsTeachersGroupsInASetgidFolder) {
    ct::test::TempWorkplace work;
    fs::create_directory(work.root() / "plain");
    fs::create_directory(work.root() / "class");
    ASSERT_EQ(::chmod((work.root() / "class").c_str(), 02770), 0);
    const mode_t umask_before = ::umask(0);  // a permissive umask widens nothing
    EXPECT_EQ(ct::write_new_whole_file(work.root() / "plain", "a.json", "x"), 0);
    EXPECT_EQ(ct::write_new_whole_file(work.root() / "class", "a.json", "x"), 0);
    ::umask(umask_before);
    EXPECT_EQ(mode_of(work.root() / "plain" / "a.json") & 07777, 0600u);
    EXPECT_EQ(mode_of(work.root() / "class" / "a.json") & 07777, 0640u);
}

// The folder as the README sets it up: the teacher's, of the teachers' group, setgid and sticky,
// written by everyone and listed by nobody else (chmod 3773). The student and the classmate are
// two other users; the classmate first plants links under every name the trainer used to take.
TEST(SharedFolder, AClassmateCanNeitherListReadReplaceNorRedirectAnAttempt) {
    std::string why;
    const auto teachers = ct::test::local_group("ctprep-teachers", why);
    const auto teacher =
        teachers ? ct::test::local_user("ctprep-teacher", "ctprep-teachers", why) : std::nullopt;
    const auto student = teacher ? ct::test::local_user("ctprep-student", "", why) : std::nullopt;
    const auto classmate =
        student ? ct::test::local_user("ctprep-classmate", "", why) : std::nullopt;
    if (!classmate) GTEST_SKIP() << why;
    ct::test::PassableFolder room;
    ASSERT_FALSE(room.path().empty());
    const fs::path journal = room.path() / "journal";
    const fs::path own = room.path() / "student";
    fs::create_directory(journal);
    fs::create_directory(own);
    ASSERT_EQ(::chown(journal.c_str(), teacher->uid, *teachers), 0);
    ASSERT_EQ(::chmod(journal.c_str(), 03773), 0);
    ASSERT_EQ(::chown(own.c_str(), student->uid, student->gid), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
    const fs::path precious = own / "homework.txt";
    std::ofstream(precious) << "mine";
    ASSERT_EQ(::chown(precious.c_str(), student->uid, student->gid), 0);

    ct::JournalEntry e;
    e.student = "Иванова Анна";
    e.finished = {1'798'000'000, 180};
    const std::string stem = ct::journal_stem(e);
    // Links at the names an attempt of this second once took and, past them, at the temporaries
    // of the next names: a writer that follows one writes into the student's homework.
    const auto plant = [&](const std::string& name) {
        return ::symlink(precious.c_str(), (journal / name).c_str()) == 0;
    };
    ASSERT_EQ(
        ct::test::as_user(*classmate,
                          [&] {
                              for (int n = 1; n <= 20; ++n) {
                                  const std::string name = stem + "-" + std::to_string(n) + ".json";
                                  if ((n <= 10 && !plant(name)) || !plant("." + name + ".partial"))
                                      return 1;
                              }
                              return 0;
                          }),
        0);

    const ct::JournalPlaces places{journal, own / "pending"};
    ASSERT_EQ(ct::test::as_user(*student,
                                [&] {
                                    const ct::Keeping k = ct::keep_attempt(places, e);
                                    if (k.where != ct::KeptIn::Journal) return 1;
                                    std::ofstream(own / "written") << k.file.filename().string();
                                    return 0;
                                }),
              0);
    EXPECT_EQ(ct::test::read_file(precious), "mine") << "no planted link was followed";
    const fs::path attempt = journal / ct::test::read_file(own / "written");
    struct stat st {};
    ASSERT_EQ(::lstat(attempt.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, student->uid);
    EXPECT_EQ(st.st_gid, *teachers) << "the folder's group, the teachers'";
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    constexpr int kList = 1, kRead = 2, kReplace = 3, kRemove = 4, kRedirect = 5;
    const int classmate_did = ct::test::as_user(*classmate, [&] {
        if (DIR* d = ::opendir(journal.c_str())) {
            ::closedir(d);
            return kList;
        }
        const int fd = ::open(attempt.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::close(fd);
            return kRead;
        }
        const fs::path decoy = journal / "decoy.json";
        std::ofstream(decoy) << "{}";
        if (::rename(decoy.c_str(), attempt.c_str()) == 0) return kReplace;
        if (::unlink(attempt.c_str()) == 0) return kRemove;
        const fs::path elsewhere = journal / "elsewhere";
        if (::symlink(attempt.c_str(), elsewhere.c_str()) == 0 &&
            ::open(elsewhere.c_str(), O_RDONLY) >= 0)
            return kRedirect;
        return 0;
    });
    EXPECT_EQ(classmate_did, 0) << "1 listed, 2 read, 3 replaced, 4 removed, 5 read through a link";
    EXPECT_EQ(ct::test::as_user(*teacher,
                                [&] {
                                    const int fd = ::open(attempt.c_str(), O_RDONLY);
                                    if (fd < 0) return 1;
                                    ::close(fd);
                                    return 0;
                                }),
              0)
        << "the teacher reads it";
}

#endif

}  // namespace
