// What ctprep-tool prints, exits with and writes for the bundled samples, the bank fixtures and
// the broken tests, byte for byte, against a record kept beside this file. The record is what a
// change of the tool's insides must leave as it was; a change meant to alter an output records
// it again with CTPREP_GOLDEN_RECORD=1 and shows the difference in its commit. A case of many
// runs is recorded as one digest a run, so that the record stays small enough to review; its
// failure shows the first run that differs, as the tool ran it now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/platform_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/check/broken_tests.h"
#include "tests/tools/tool_fixture.h"

namespace ct::tool::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kSample = CTPREP_SAMPLE_DIR;
const fs::path kBanks = CTPREP_FORMAT_FIXTURES;
const fs::path kRecord = CTPREP_GOLDEN_DIR;

// Every file under `folder` by its path in it, with its bytes.
std::map<std::string, std::string> files_in(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file())
            out[fs::relative(e.path(), folder).generic_string()] = ct::test::read_file(e.path());
    }
    return out;
}

// The work folder of every case: the samples, the banks, and each broken test in a folder of
// its own with its instructions, picture and the picture's words.
void lay_out(const fs::path& root) {
    fs::copy(kSample / "tests", root / "tests");
    fs::copy(kSample / "sources", root / "sources");
    fs::copy(kBanks, root / "banks");
    fs::create_directories(root / "built");
    fs::create_directories(root / "imported");
    for (const auto& e : fs::directory_iterator(kSample / "tests")) {
        // The pictures with the words for them, which the trainer reads beside each picture.
        if (e.path().extension() == ".png" || e.path().extension() == ".alt")
            fs::copy(e.path(), root / "built");
    }
    for (const auto& row : broken_tests()) {
        GoodTest t = good_test();
        row.mistake(t);
        const fs::path folder = root / "broken" / row.name;
        fs::create_directories(folder);
        std::ofstream(folder / "t.txt", std::ios::binary) << t.bytes();
        if (!t.inc.empty()) std::ofstream(folder / "t.inc", std::ios::binary) << t.inc_bytes();
        std::ofstream(folder / "graph.png", std::ios::binary) << tiny_png();
        std::ofstream(folder / "graph.alt", std::ios::binary) << "График";
    }
}

// A large output (a bank with its pictures) is kept as its size and a hash, so that the record
// stays small; the rest is kept whole, to be read.
constexpr std::size_t kKeptWhole = 8 * 1024;

std::string fnv1a(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    std::ostringstream s;
    s << std::hex << h;
    return s.str();
}

void section(std::string& out, const std::string& head, const std::string& bytes) {
    if (bytes.size() > kKeptWhole) {
        out += head + " " + std::to_string(bytes.size()) + " fnv1a " + fnv1a(bytes) + "\n";
        return;
    }
    out += head + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
}

// Qt's complaint about the session's runtime folder, which the picture check may print; it
// belongs to the machine, not to the tool.
std::string without_qt_notes(const std::string& err) {
    std::string out;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("QStandardPaths: ")) out += line + "\n";
    }
    return out;
}

// Runs the tool in `root` and tells what it did: status, both streams, the files it changed.
std::string run(const fs::path& root, const fs::path& logs, const std::string& args) {
    const auto before = files_in(root);
    const std::string line = "cd " + ct::test::quoted(root.string()) + " && " +
                             ct::test::quoted(fs::absolute(CTPREP_TOOL).string()) + " " + args +
                             " >" + ct::test::quoted((logs / "out").string()) + " 2>" +
                             ct::test::quoted((logs / "err").string());
    const int status = std::system(line.c_str());
    std::string out = "$ " + args + "\nstatus " +
                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n";
    section(out, "stdout", ct::test::read_file(logs / "out"));
    section(out, "stderr", without_qt_notes(ct::test::read_file(logs / "err")));
    for (const auto& [name, bytes] : files_in(root)) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != bytes) section(out, "file " + name, bytes);
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<std::string> runs;  // one after another in one work folder
    bool digest = false;            // recorded as a digest a run rather than whole
};

std::vector<std::string> each_broken(const std::string& before, const std::string& after) {
    std::vector<std::string> out;
    for (const auto& row : broken_tests()) out.push_back(before + "broken/" + row.name + after);
    return out;
}

std::vector<Case> cases() {
    std::string all_broken = "check";
    for (const auto& row : broken_tests()) all_broken += " broken/" + std::string(row.name);
    std::vector<std::string> export_broken = each_broken("export ", "/t.txt -o t.toml");
    const auto forced = each_broken("export --force ", "/t.txt -o t.toml");
    export_broken.insert(export_broken.end(), forced.begin(), forced.end());
    std::vector<std::string> round_trip_broken;
    for (const auto& row : broken_tests()) {
        const std::string f = "broken/" + std::string(row.name) + "/";
        round_trip_broken.push_back("export --force " + f + "t.txt -o " + f + "s.toml");
        round_trip_broken.push_back("build " + f + "s.toml -o " + f + "b.txt");
    }
    std::vector<std::string> export_to_broken;
    for (const char* to :
         {"--to gift ", "--to moodle-xml ", "--to gift --force ", "--to moodle-xml --force "}) {
        const auto runs = each_broken(std::string("export ") + to, "/t.txt");
        export_to_broken.insert(export_to_broken.end(), runs.begin(), runs.end());
    }
    return {
        {"check_samples", {"check tests", "check --json tests", "check tests/fizika.txt tests"}},
        {"build_samples",
         {"build sources/fizika.toml -o built/fizika.txt",
          "build sources/matematika.toml -o built/matematika.txt",
          "build sources/russkiy.toml -o built/russkiy.txt"}},
        {"export_samples",
         {"export tests/fizika.txt -o fizika.toml", "export tests/matematika.txt -o m.toml",
          "export tests/russkiy.txt -o russkiy.toml", "export tests/russkiy.txt"}},
        {"export_to_banks",
         {"export --to moodle-xml tests/fizika.txt", "export --to gift tests/fizika.txt",
          "export --to moodle-xml tests/matematika.txt -o m.xml",
          "export --to gift tests/matematika.txt -o m.gift",
          "export --to moodle-xml tests/russkiy.txt -o r.xml",
          "export --to gift tests/russkiy.txt -o r.gift"}},
        {"import_banks",
         {"import banks/bank.xml -o imported/xml.toml",
          "import banks/bank.gift -o imported/gift.toml --minutes 45",
          "import banks/bank.aiken -o imported/aiken.toml",
          "import --format gift banks/bank.gift -o imported/again.toml --pictures imported",
          "build imported/xml.toml -o imported/xml.txt",
          "build imported/gift.toml -o imported/gift.txt",
          "build imported/aiken.toml -o imported/aiken.txt"}},
        {"banks_round_trip",
         {"export --to moodle-xml tests/matematika.txt -o m.xml", "import m.xml -o back.toml",
          "build back.toml -o back.txt", "export --to gift tests/fizika.txt -o f.gift",
          "import f.gift -o f.toml", "build f.toml -o f.txt"}},
        {"check_broken", {all_broken}},
        {"export_broken", export_broken, true},
        {"build_exported_broken", round_trip_broken, true},
        {"export_broken_to_banks", export_to_broken, true},
        {"command_line",
         {"", "frobnicate", "check", "check --bogus tests", "build sources/fizika.toml",
          "build -o x.txt", "export tests/fizika.txt -o", "import banks/bank.gift",
          "import --format csv banks/bank.gift -o x.toml",
          "import --minutes 0 banks/bank.gift -o x.toml", "export --to csv tests/fizika.txt",
          "check extra/none", "--help", "check --help", "build --help", "export --help",
          "import --help", "check tests extra argument -x"}},
        {"missing_files",
         {"check nothing.txt", "build nothing.toml -o x.txt", "import nothing.xml -o x.toml",
          "export nothing.txt -o x.toml", "export --to gift nothing.txt",
          "build sources/fizika.toml -o no/such/folder/x.txt",
          "import banks/bank.gift -o no/such/folder/x.toml",
          "export tests/fizika.txt -o no/such/folder/x.toml",
          "export --to gift tests/fizika.txt -o no/such/folder/x.gift"}},
    };
}

class GoldenOutputs : public ::testing::TestWithParam<Case> {};

// A run as its digest: the command, then the size and hash of all it printed and wrote.
std::string digest_of(const std::string& run) {
    const std::size_t command_end = run.find('\n') + 1;
    return run.substr(0, command_end) + "digest " + std::to_string(run.size()) + " fnv1a " +
           fnv1a(run) + "\n";
}

// The first `lines` lines of `text`.
std::string first_lines(const std::string& text, int lines) {
    std::size_t end = 0;
    for (int i = 0; i < lines && end != std::string::npos; ++i) end = text.find('\n', end + 1);
    return text.substr(0, end);
}

TEST_P(GoldenOutputs, AreAsRecorded) {
    const Case& c = GetParam();
    TempFolder root, logs;
    lay_out(root.path());
    std::vector<std::string> runs;
    std::string got;
    for (const auto& args : c.runs) {
        runs.push_back(run(root.path(), logs.path(), args));
        got += c.digest ? digest_of(runs.back()) : runs.back();
    }
    const fs::path record = kRecord / (std::string(c.name) + ".txt");
    if (std::getenv("CTPREP_GOLDEN_RECORD")) {
        std::ofstream(record, std::ios::binary) << got;
        GTEST_SKIP() << "recorded " << record;
    }
    ASSERT_TRUE(fs::exists(record)) << record;
    const std::string want = ct::test::read_file(record);
    if (got == want) return;
    // The first run that differs, whole, so that a failure reads without a diff tool.
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    const std::size_t start =
        want.rfind("\n$ ", at) == std::string::npos ? 0 : want.rfind("\n$ ", at);
    if (!c.digest) {
        ADD_FAILURE() << "differs from " << record << " at byte " << at << "; recorded:\n"
                      << want.substr(start, 1500) << "\n--- got:\n"
                      << got.substr(std::min(start, got.size()), 1500);
        return;
    }
    const auto differing = static_cast<std::size_t>(
        std::count(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(at), '$'));
    const std::size_t index = std::min(differing == 0 ? 0 : differing - 1, runs.size() - 1);
    ADD_FAILURE() << "differs from " << record << " in run " << index + 1 << " of " << runs.size()
                  << "; recorded:\n"
                  << first_lines(want.substr(start + (start ? 1 : 0)), 2) << "\n--- got now:\n"
                  << first_lines(runs[index], 60);
}

INSTANTIATE_TEST_SUITE_P(Tool, GoldenOutputs, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool::testing
