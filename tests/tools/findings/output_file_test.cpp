// What the tool writes replaces the old file whole or not at all: a failure at any step of the
// replace, or a full disk, leaves every file as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "core/replace_file.h"
#include "tests/tools/tool_fixture.h"
#include "tools/formats/convert.h"
#include "tools/source/build.h"
#include "tools/source/export.h"

#ifdef __linux__
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace ct::tool::testing {
namespace {

const std::string kSource =
    "minutes = 30\ninstructions = [\"Удачи!\"]\n[[question]]\nslot = \"А1\"\ntext = \"?\"\n"
    "options = [\"1\"]\nkey = \"1\"\n";

struct FaultReset {
    ~FaultReset() { set_replace_fault(nullptr); }
};

std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Old files that a build of s.toml and an export of the good test g.txt would replace.
void write_old_files(const TempFolder& folder) {
    const GoodTest good = good_test();
    folder.write("g.txt", good.bytes());
    folder.write("g.inc", good.inc_bytes());
    folder.write("graph.png", tiny_png());
    folder.write("s.toml", kSource);
    folder.write("t.txt", "old test");
    folder.write("t.inc", "old instructions");
    folder.write("old.toml", "old source");
}

void expect_old_files(const TempFolder& folder, const std::set<std::string>& names) {
    EXPECT_EQ(folder.read("t.txt"), "old test");
    EXPECT_EQ(folder.read("t.inc"), "old instructions");
    EXPECT_EQ(folder.read("old.toml"), "old source");
    EXPECT_EQ(names_in(folder.path()), names);
}

bool said(const Report& report, const std::string& fragment) {
    for (const auto& d : report.items()) {
        if (d.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(AtomicOutput, FailedStepLeavesEveryFileAsItWas) {
    for (const auto step :
         {ReplaceStep::Open, ReplaceStep::Write, ReplaceStep::Sync, ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        TempFolder folder;
        write_old_files(folder);
        const auto before = names_in(folder.path());
        FaultReset reset;
        set_replace_fault([step](ReplaceStep s) { return s == step ? ENOSPC : 0; });
        Report built, exported;
        EXPECT_FALSE(
            build_test(folder.path() / "s.toml", "s.toml", folder.path() / "t.txt", built));
        EXPECT_FALSE(export_test(folder.path() / "g.txt", "g.txt", folder.path() / "old.toml",
                                 false, exported, true));
        EXPECT_TRUE(said(built, "прежний файл не тронут"));
        EXPECT_TRUE(said(exported, "прежний файл не тронут"));
        expect_old_files(folder, before);
    }
}

// The folder is synced after the rename: the new file is in place, and the report says the
// rest.
// The folder is synced after the rename, when the new content is in place: every verb that
// replaces a file says so as a warning and counts the file as written.
TEST(AtomicOutput, FailedFolderSyncKeepsTheNewFileAndWarns) {
    struct Writer {
        const char* name;
        const char* file;  // what it writes
        std::function<bool(const TempFolder&, std::string& findings)> run;
    };
    const Writer kWriters[] = {
        {"build", "t.txt",
         [](const TempFolder& f, std::string& findings) {
             Report report;
             const bool ok =
                 build_test(f.path() / "s.toml", "s.toml", f.path() / "t.txt", report).has_value();
             findings = format_text(report);
             return ok && report.errors() == 0;
         }},
        {"export", "old.toml",
         [](const TempFolder& f, std::string& findings) {
             Report report;
             const bool ok = export_test(f.path() / "g.txt", "g.txt", f.path() / "old.toml", false,
                                         report, true);
             findings = format_text(report);
             return ok && report.errors() == 0;
         }},
        {"import", "old.toml",
         [](const TempFolder& f, std::string& findings) {
             f.write("b.gift", "::q:: Сколько? {=два}\n");
             std::ostringstream out, err;
             const std::string in = (f.path() / "b.gift").string();
             const std::string to = (f.path() / "old.toml").string();
             const int status = import_command({in, to, "", "", 10, true}, out, err);
             findings = err.str();
             return status == 0;
         }},
        {"export_to", "old.toml",
         [](const TempFolder& f, std::string& findings) {
             std::ostringstream out, err;
             const std::string test = (f.path() / "g.txt").string();
             const int status = export_command(
                 {test, "gift", (f.path() / "old.toml").string(), false, true}, out, err);
             findings = err.str();
             return status == 0;
         }},
    };
    for (const auto& w : kWriters) {
        SCOPED_TRACE(w.name);
        TempFolder folder;
        write_old_files(folder);
        FaultReset reset;
        set_replace_fault([](ReplaceStep s) { return s == ReplaceStep::SyncFolder ? EIO : 0; });
        std::string findings;
        EXPECT_TRUE(w.run(folder, findings)) << findings;
        EXPECT_NE(findings.find("предупреждение: файл записан, но сброс папки на диск не удался"),
                  std::string::npos)
            << findings;
        EXPECT_NE(folder.read(w.file), w.file == std::string("t.txt") ? "old test" : "old source");
    }
}

#ifdef __linux__
// A small file system of its own, filled up; needs the right to mount one.
class FullDisk {
  public:
    FullDisk() {
        if (geteuid() != 0) return;
        std::filesystem::create_directory(m_folder.path() / "disk");
        m_mounted = ::mount("tmpfs", disk().c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~FullDisk() {
        if (m_mounted) ::umount2(disk().c_str(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    std::filesystem::path disk() const { return m_folder.path() / "disk"; }
    void fill() const {
        std::ofstream filler(disk() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
    }

  private:
    TempFolder m_folder;
    bool m_mounted = false;
};

TEST(AtomicOutput, FullDiskLeavesEveryFileAsItWas) {
    const FullDisk full;
    if (!full.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here; the fault seam test holds";
    TempFolder folder;
    write_old_files(folder);
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::copy(e.path(), full.disk() / e.path().filename());
    full.fill();
    const auto before = names_in(full.disk());
    Report built, exported;
    EXPECT_FALSE(build_test(full.disk() / "s.toml", "s.toml", full.disk() / "t.txt", built));
    EXPECT_FALSE(export_test(full.disk() / "g.txt", "g.txt", full.disk() / "old.toml", false,
                             exported, true));
    EXPECT_TRUE(said(built, "прежний файл не тронут"));
    EXPECT_TRUE(said(exported, "прежний файл не тронут"));
    std::ifstream test(full.disk() / "t.txt"), inc(full.disk() / "t.inc"),
        source(full.disk() / "old.toml");
    std::string t, i, s;
    std::getline(test, t), std::getline(inc, i), std::getline(source, s);
    EXPECT_EQ(t, "old test");
    EXPECT_EQ(i, "old instructions");
    EXPECT_EQ(s, "old source");
    EXPECT_EQ(names_in(full.disk()), before);
}
#endif

}  // namespace
}  // namespace ct::tool::testing
