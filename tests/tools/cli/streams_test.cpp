// Outputs that are devices, pipes or links to one are written as streams and never replaced, and
// nothing that is not a regular file is opened for reading: no verb waits on a pipe. Each case is
// ctprep-tool itself in a folder of its own, under `timeout`, so that a hang fails the case
// instead of the run. The device cases make their device with mknod, which needs root (CI runs
// as root); elsewhere they are skipped with the reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "core/journal_record.h"
#include "tests/tools/tool_fixture.h"

namespace ct::tool::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSource =
    "minutes = 30\ninstructions = [\"Удачи!\"]\n[[question]]\nslot = \"А1\"\ntext = \"Да?\"\n"
    "options = [\"да\", \"нет\"]\nkey = \"1\"\n";
constexpr const char* kBank = "::А1:: Да? {=да ~нет}\n";

// What a run did: status (124 when `timeout` ended it), and both streams.
struct ToolRun {
    int status;
    std::string out, err;
};

// `args` of ctprep-tool in `folder`, its standard output sent as `out_to` says ("| cat > got"
// into a pipe).
ToolRun tool(const fs::path& folder, const std::string& args, const std::string& out_to = "> out") {
    const std::string line = "cd " + ct::test::quoted(folder.string()) + " && timeout 20 " +
                             ct::test::quoted(fs::absolute(CTPREP_TOOL).string()) + " " + args +
                             " 2>err " + out_to;
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ct::test::read_file(folder / "out"),
            ct::test::read_file(folder / "err")};
}

bool still_a_device(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool still_a_pipe(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The files every case starts from: a source, a bank, and the good test with its picture.
void lay_out(const TempFolder& f) {
    f.write("s.toml", kSource);
    f.write("b.gift", kBank);
    const GoodTest good = good_test();
    f.write("t.txt", good.bytes());
    f.write("t.inc", good.inc_bytes());
    f.write("graph.png", tiny_png());
}

// A character device like /dev/null, made in the case's own folder.
bool make_null(const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }

TEST(Streams, CharacterDevicesAndLinksToThemAreWrittenNotReplaced) {
    const struct {
        const char* name;
        const char* args;  // writing "dev" or "link", a link to it
    } kCases[] = {
        {"build", "build s.toml -o dev"},
        {"build through a link", "build s.toml -o link"},
        {"export", "export t.txt -o dev"},
        {"export to a bank", "export --to gift t.txt -o dev"},
        {"export to a bank through a link", "export --to moodle-xml t.txt -o link"},
        {"import", "import b.gift -o link --minutes 10"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder f;
        lay_out(f);
        if (!make_null(f.path() / "dev"))
            GTEST_SKIP() << "mknod needs root here: no character device to write to";
        fs::create_symlink("dev", f.path() / "link");
        const ToolRun r = tool(f.path(), c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(still_a_device(f.path() / "dev"));
        EXPECT_TRUE(fs::is_symlink(f.path() / "link"));
        // A test on a stream has no folder for its instructions: "dev.inc" is never made.
        EXPECT_FALSE(fs::exists(f.path() / "dev.inc"));
        EXPECT_FALSE(fs::exists(f.path() / "d.inc"));
        EXPECT_FALSE(fs::exists(f.path() / ".dev.partial"));
    }
}

TEST(Streams, StandardOutputIsAStreamWhereverItGoes) {
    if (!fs::is_symlink("/dev/stdout")) GTEST_SKIP() << "this system has no /dev/stdout link";
    const auto link = fs::read_symlink("/dev/stdout");
    const struct {
        const char* name;
        const char* args;
        const char* out_to;
        const char* written;  // a piece of what must arrive in "got"
    } kCases[] = {
        {"export into a pipe", "export t.txt -o /dev/stdout", "| cat > got",
         "# записан ctprep-tool"},
        {"a bank into a pipe", "export --to gift t.txt -o /dev/stdout", "| cat > got",
         "// записан ctprep-tool"},
        {"a bank into a file", "export --to moodle-xml t.txt -o /dev/stdout", "> got",
         "<!-- записан ctprep-tool"},
        {"build into a pipe", "build s.toml -o /dev/stdout", "| cat > got", "\r\n"},
        {"import into a file", "import b.gift -o /dev/stdout --minutes 10", "> got",
         "[[question]]"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder f;
        lay_out(f);
        const ToolRun r = tool(f.path(), c.args, c.out_to);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(f.read("got").find(c.written), std::string::npos) << f.read("got");
        EXPECT_EQ(fs::read_symlink("/dev/stdout"), link);
    }
}

// A report's table or page that is a link to standard output arrives there whole, piece after
// piece, and the link stays; the rest are written beside it.
TEST(Streams, AReportsOutputsLinkedToStandardOutputArriveWhole) {
    if (!fs::is_symlink("/dev/stdout")) GTEST_SKIP() << "this system has no /dev/stdout link";
    TempFolder f;
    ct::JournalEntry e;
    e.student = "Анна";
    e.test = "t.txt";
    e.test_sha256 = std::string(64, 'a');
    e.started = {1'798'000'000, 180};
    e.finished = {1'798'000'600, 180};
    e.questions.push_back({0, true, true, "1", "1", 30});
    e.points = 1;
    f.write("journal/a.json", ct::journal_text(e));
    fs::create_directories(f.path() / "out");
    fs::create_symlink("/dev/stdout", f.path() / "out" / "report.html");
    const ToolRun r = tool(f.path(), "report journal -o out", "| cat > got");
    EXPECT_EQ(r.status, 0) << r.err;
    // Beside the summary and the names of the files written, the page from its first byte to
    // its last.
    const std::string got = f.read("got");
    const auto first = got.find("<!DOCTYPE html>");
    const auto last = got.find("</body></html>\n");
    ASSERT_NE(first, std::string::npos) << got;
    ASSERT_NE(last, std::string::npos) << got;
    EXPECT_NE(got.substr(first, last - first).find(">Анна</a></td><td class=\"n\">1 из 1</td>"),
              std::string::npos)
        << got;
    EXPECT_TRUE(fs::is_symlink(f.path() / "out" / "report.html"));
    EXPECT_NE(f.read("out/students.csv").find("Анна"), std::string::npos);
}

// A pipe with a reader gets the bytes; without one, or as an input, it is refused at once.
TEST(Streams, PipesNeverHang) {
    const struct {
        const char* name;
        const char* args;
        bool reader;  // the case holds the pipe open for reading
        int status;
        const char* said;  // a piece of the findings
    } kCases[] = {
        {"export, no reader", "export t.txt -o p", false, 1, "его никто не читает"},
        {"import, no reader", "import b.gift -o p --minutes 10", false, 1, "его никто не читает"},
        {"export to a bank, no reader", "export --to gift t.txt -o p", false, 1,
         "его никто не читает"},
        {"export, read", "export t.txt -o p", true, 0, ""},
        {"import, read", "import b.gift -o p --minutes 10", true, 0, ""},
        {"build of a pipe", "build p -o x.txt", false, 1, "это именованный канал, а не файл"},
        {"import of a pipe", "import --format gift p -o x.toml", false, 1,
         "это именованный канал, а не файл"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder f;
        lay_out(f);
        const fs::path pipe = f.path() / "p";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // Read and write ends held by the case, so that the pipe has a reader and never blocks.
        const int held = c.reader ? ::open(pipe.c_str(), O_RDWR | O_NONBLOCK) : -1;
        const ToolRun r = tool(f.path(), c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(still_a_pipe(pipe));
        if (held >= 0) {
            std::string got(64 * 1024, '\0');
            const auto n = ::read(held, got.data(), got.size());
            EXPECT_GT(n, 0);
            got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            EXPECT_NE(got.find("# записан ctprep-tool"), std::string::npos) << got;
            ::close(held);
        }
        EXPECT_FALSE(fs::exists(f.path() / "x.txt"));
        EXPECT_FALSE(fs::exists(f.path() / ".p.partial"));
    }
}

TEST(Streams, FoldersAreRefusedAsOutputs) {
    for (const char* args : {"build s.toml -o d", "export t.txt -o d",
                             "export --to gift t.txt -o d", "import b.gift -o d --minutes 10"}) {
        SCOPED_TRACE(args);
        TempFolder f;
        lay_out(f);
        fs::create_directory(f.path() / "d");
        const ToolRun r = tool(f.path(), args);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(fs::is_directory(f.path() / "d"));
        EXPECT_TRUE(fs::is_empty(f.path() / "d"));
    }
}

}  // namespace
}  // namespace ct::tool::testing
