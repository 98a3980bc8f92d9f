// Tfon.ini, which keeps the chosen background between runs, and the two rules that use it: the
// picture start-up shows and the choice made in the settings dialog.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/background.h"
#include "core/line_reader.h"
#include "core/replace_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ct::test::TempWorkplace;

const std::string kEarlier = "kletka.jpg\r\n";

// The files of testback, hidden ones included, in order of their names.
std::vector<std::string> files_of(const TempWorkplace& work) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work.place().testback()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct FaultGuard {
    ~FaultGuard() { ct::set_replace_fault(nullptr); }
};

struct Written {
    const char* name;
    std::string utf8;
    std::string bytes;
};

class WriteBackgroundName : public testing::TestWithParam<Written> {};

TEST_P(WriteBackgroundName, ReplacesTheWholeFile) {
    TempWorkplace work;
    work.write("testback/Tfon.ini", "a much longer earlier name.jpg\r\nsecond line\r\n");
    EXPECT_EQ(ct::write_background_name(work.place(), GetParam().utf8), ct::SaveResult::Saved);
    EXPECT_EQ(work.read("testback/Tfon.ini"), GetParam().bytes);
    EXPECT_EQ(ct::read_background_name(work.place()), GetParam().utf8);
    EXPECT_EQ(files_of(work), std::vector<std::string>{"Tfon.ini"});
}

INSTANTIATE_TEST_SUITE_P(Names, WriteBackgroundName,
                         testing::Values(Written{"Latin", "nebo.jpg", "nebo.jpg\r\n"},
                                         Written{"Cyrillic", "Ёлка №1.jpg",
                                                 "\xA8\xEB\xEA\xE0 \xB9\x31.jpg\r\n"},
                                         Written{"BlanksKept", "  fon .jpg ", "  fon .jpg \r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Folder { Writable, ReadOnly, Missing };

struct Refused {
    const char* name;
    std::string utf8;
    Folder folder;
    ct::SaveResult result;
};

class RefusedWrite : public testing::TestWithParam<Refused> {};

TEST_P(RefusedWrite, KeepsTheEarlierFile) {
    TempWorkplace work;
    const fs::path testback = work.place().testback();
    work.write("testback/Tfon.ini", kEarlier);
    if (GetParam().folder == Folder::Missing) fs::remove_all(testback);
    if (GetParam().folder == Folder::ReadOnly) {
        fs::permissions(testback, fs::perms::owner_read | fs::perms::owner_exec);
        if (std::ofstream(testback / "probe")) {
            fs::permissions(testback, fs::perms::owner_all);
            GTEST_SKIP() << "this user writes into read-only folders (root)";
        }
    }

    const ct::SaveResult result = ct::write_background_name(work.place(), GetParam().utf8);

    if (GetParam().folder == Folder::ReadOnly) fs::permissions(testback, fs::perms::owner_all);
    EXPECT_EQ(result, GetParam().result);
    if (GetParam().folder == Folder::Missing) {
        EXPECT_FALSE(fs::exists(testback));
    } else {
        EXPECT_EQ(work.read("testback/Tfon.ini"), kEarlier);
        EXPECT_EQ(files_of(work), std::vector<std::string>{"Tfon.ini"});
    }
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedWrite,
                         testing::Values(Refused{"NoWindows1251Byte", "sky\u2600.jpg",
                                                 Folder::Writable, ct::SaveResult::CannotEncode},
                                         Refused{"LineBreakInName", "a\r\nb.jpg", Folder::Writable,
                                                 ct::SaveResult::CannotEncode},
                                         Refused{"ReadOnlyFolder", "b.jpg", Folder::ReadOnly,
                                                 ct::SaveResult::CannotWrite},
                                         Refused{"FolderMissing", "b.jpg", Folder::Missing,
                                                 ct::SaveResult::CannotWrite}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteBackgroundName, FullDiskKeepsTheEarlierFile) {
    TempWorkplace work;
    const ct::test::FullDisk full(work.place().testback(), "Tfon.ini", kEarlier);
    EXPECT_EQ(ct::write_background_name(work.place(), "nebo.jpg"), ct::SaveResult::CannotWrite);
    EXPECT_EQ(work.read("testback/Tfon.ini"), kEarlier);
    EXPECT_FALSE(fs::exists(work.place().testback() / ".Tfon.ini.partial"));
}

struct Failed {
    const char* name;
    ct::ReplaceStep step;
    int error;
    ct::SaveResult result;
};

class FailedStep : public testing::TestWithParam<Failed> {};

TEST_P(FailedStep, KeepsTheEarlierFileUntilTheRename) {
    TempWorkplace work;
    work.write("testback/Tfon.ini", kEarlier);
    const FaultGuard guard;
    ct::set_replace_fault(
        [](ct::ReplaceStep s) { return s == GetParam().step ? GetParam().error : 0; });

    EXPECT_EQ(ct::write_background_name(work.place(), "nebo.jpg"), GetParam().result);

    EXPECT_EQ(work.read("testback/Tfon.ini"),
              GetParam().result == ct::SaveResult::Saved ? "nebo.jpg\r\n" : kEarlier);
    EXPECT_EQ(files_of(work), std::vector<std::string>{"Tfon.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailedStep,
    testing::Values(Failed{"Open", ct::ReplaceStep::Open, EACCES, ct::SaveResult::CannotWrite},
                    Failed{"Write", ct::ReplaceStep::Write, ENOSPC, ct::SaveResult::CannotWrite},
                    Failed{"Sync", ct::ReplaceStep::Sync, EIO, ct::SaveResult::CannotWrite},
                    Failed{"Rename", ct::ReplaceStep::Rename, EXDEV, ct::SaveResult::CannotWrite},
                    // After the rename the new line is the file; only its durability is in doubt.
                    Failed{"SyncFolder", ct::ReplaceStep::SyncFolder, EIO, ct::SaveResult::Saved}),
    [](const auto& info) { return std::string(info.param.name); });

// A kill between the temporary and the rename leaves the temporary; removing the interrupted save
// (at start-up) and the next save take it away, and every other file stays, names that look alike
// included.
TEST(InterruptedSave, IsClearedAndNothingElse) {
    for (const bool by_save : {false, true}) {
        TempWorkplace work;
        const std::vector<std::string> kept{".Tfon.ini.partial.bak", ".other.partial", "Tfon.ini",
                                            "Tfon.ini.Ab12Cd", "Tfon.ini.partial"};
        for (const auto& name : kept) work.write("testback/" + name, "x");
        work.write("testback/.Tfon.ini.partial", "half a name");

        if (by_save) {
            EXPECT_EQ(ct::write_background_name(work.place(), "nebo.jpg"), ct::SaveResult::Saved);
        } else {
            ct::remove_interrupted_save(work.place());
        }

        EXPECT_EQ(files_of(work), kept) << (by_save ? "by the next save" : "at start-up");
    }
}

struct Reading {
    const char* name;
    std::optional<std::string> content;  // nothing: no Tfon.ini
    std::optional<std::string> read;
};

class ReadBackgroundName : public testing::TestWithParam<Reading> {};

TEST_P(ReadBackgroundName, GivesTheFirstLine) {
    TempWorkplace work;
    if (GetParam().content) work.write("testback/Tfon.ini", *GetParam().content);
    EXPECT_EQ(ct::read_background_name(work.place()), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadBackgroundName,
    testing::Values(Reading{"FurtherLinesIgnored", "nebo.jpg\r\nkletka.jpg\r\n", "nebo.jpg"},
                    Reading{"Windows1251", "\xED\xE5\xE1\xEE.jpg\r\n", "небо.jpg"},
                    Reading{"BlanksKept", " nebo.jpg  \r\n", " nebo.jpg  "},
                    Reading{"NoLineEnd", "nebo.png", "nebo.png"},
                    Reading{"UnixLineEnd", "nebo.jpg\nx\n", "nebo.jpg"},
                    Reading{"EmptyFirstLine", "\r\nnebo.jpg\r\n", ""},
                    Reading{"EmptyFile", "", std::nullopt},
                    Reading{"MissingFile", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged or hostile file must not make start-up hold ten megabytes as a file name.
// A first line as long as a text file may be keeps a bounded prefix; a file over that size
// reads as no file at all, refused by its size before it is scanned.
TEST(ReadBackgroundName, HugeFirstLineKeepsABoundedPrefix) {
    TempWorkplace work;
    const std::string huge(ct::kMaxTextFileBytes - 12, 'a');
    work.write("testback/Tfon.ini", huge + "\r\nnebo.jpg\r\n");
    const auto got = ct::read_background_name(work.place());
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->empty());
    EXPECT_LE(got->size(), 64u << 10);
    EXPECT_EQ(*got, std::string(got->size(), 'a'));

    work.write("testback/Tfon.ini", huge + "\r\nnebo.jpg\r\n" + std::string(2, 'a'));
    EXPECT_FALSE(ct::read_background_name(work.place()).has_value());
}

struct Saved {
    const char* name;
    std::optional<std::string> ini;
    std::optional<std::string> found;  // the file of testback start-up shows
};

class SavedBackground : public testing::TestWithParam<Saved> {};

TEST_P(SavedBackground, IsTheFileTfonIniNames) {
    TempWorkplace work;
    for (const char* name : {"Nebo.JPG", "kletka.jpg", "небо.jpg"})
        work.write(std::string("testback/") + name, "");
    if (GetParam().ini) work.write("testback/Tfon.ini", *GetParam().ini);
    const auto got = ct::saved_background(work.place());
    EXPECT_EQ(got ? std::optional(ct::utf8_from_path(got->filename())) : std::nullopt,
              GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SavedBackground,
    testing::Values(Saved{"Exact", "kletka.jpg\r\n", "kletka.jpg"},
                    Saved{"OtherLetterCase", "nebo.jpg\r\n", "Nebo.JPG"},
                    Saved{"Windows1251", "\xED\xE5\xE1\xEE.jpg\r\n", "небо.jpg"},
                    Saved{"NoSuchFile", "volny.jpg\r\n", std::nullopt},
                    Saved{"NotInTheFolder", "../tests/kletka.jpg\r\n", std::nullopt},
                    Saved{"NoTfonIni", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Shown { Yes, No };

struct Choice {
    const char* name;
    std::string picked;
    Shown shown;
    bool writable;    // false: the system refuses to open the new file
    std::string ini;  // Tfon.ini after the choice
    std::string warning;
};

class ChooseBackground : public testing::TestWithParam<Choice> {};

// Only a picture that is shown is saved; a warning says what the user sees and why.
TEST_P(ChooseBackground, ShowsThenSaves) {
    TempWorkplace work;
    work.write("testback/Tfon.ini", kEarlier);
    const FaultGuard guard;
    if (!GetParam().writable)
        ct::set_replace_fault(
            [](ct::ReplaceStep s) { return s == ct::ReplaceStep::Open ? EACCES : 0; });
    std::vector<fs::path> asked;

    const std::string warning =
        ct::choose_background(work.place(), GetParam().picked, [&](const fs::path& path) {
            asked.push_back(path);
            return GetParam().shown == Shown::Yes;
        });

    EXPECT_EQ(asked, std::vector<fs::path>{work.place().testback() /
                                           ct::path_from_utf8(GetParam().picked)});
    EXPECT_EQ(work.read("testback/Tfon.ini"), GetParam().ini);
    EXPECT_EQ(warning, GetParam().warning);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ChooseBackground,
    testing::Values(
        Choice{"Saved", "небо.jpg", Shown::Yes, true, "\xED\xE5\xE1\xEE.jpg\r\n", ""},
        Choice{"NotShown", "nebo.jpg", Shown::No, true, kEarlier,
               "Рисунок «nebo.jpg» не удалось загрузить; фон остался прежним."},
        Choice{"NameWithoutWindows1251", "sky\u2600.jpg", Shown::Yes, true, kEarlier,
               "Фон «sky\u2600.jpg» показан, но выбор не сохранён: имя файла нельзя записать в "
               "Tfon.ini. Переименуйте рисунок, чтобы фон сохранялся."},
        Choice{"CannotWrite", "nebo.jpg", Shown::Yes, false, kEarlier,
               "Фон «nebo.jpg» показан, но выбор не сохранён: файл Tfon.ini в папке testback не "
               "удалось записать."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
