// The bundled sample folder: every test is clean and is what its source compiles to.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/workplace.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/tool_fixture.h"
#include "tools/check/folder_check.h"
#include "tools/source/build.h"
#include "tools/source/export.h"
#include "tools/source/source.h"
#include "tools/source/source_reader.h"

namespace ct::tool::testing {
namespace {

const std::filesystem::path kSample = CTPREP_SAMPLE_DIR;

std::vector<std::filesystem::path> sources() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(kSample / "sources")) {
        if (e.path().extension() == ".toml") out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Samples, PassCheckWithoutAWord) {
    Report report;
    EXPECT_GE(check_path(kSample / "tests", "tests", report), 3);
    for (const auto& d : report.sorted()) ADD_FAILURE() << format_text(d);
}

TEST(Samples, AreCompiledFromTheirSources) {
    ASSERT_GE(sources().size(), 3u);
    for (const auto& source : sources()) {
        TempFolder out;
        const auto tests = list_files(kSample / "tests", kTestPattern);
        for (const auto& e : std::filesystem::directory_iterator(kSample / "tests")) {
            const std::string file = utf8_from_path(e.path().filename());
            if (std::find(tests.begin(), tests.end(), file) == tests.end()) {
                std::filesystem::copy_file(e.path(), out.path() / e.path().filename());
            }
        }
        const std::string name = source.stem().string();
        Report report;
        ASSERT_TRUE(
            build_test(source, source.filename().string(), out.path() / (name + ".txt"), report))
            << format_text(report.sorted().at(0));
        EXPECT_TRUE(report.items().empty()) << format_text(report.items()[0]);
        for (const std::string& file : {name + ".txt", name + ".inc"}) {
            EXPECT_EQ(out.read(file), ct::test::read_file(kSample / "tests" / file))
                << file << " differs from its source; run scripts/make_samples";
        }
    }
}

TEST(Samples, ExportBackToTheirSources) {
    for (const auto& source : sources()) {
        TempFolder out;
        const std::string name = source.stem().string();
        Report report;
        ASSERT_TRUE(export_test(kSample / "tests" / (name + ".txt"), name, out.path() / "s.toml",
                                false, report));
        Source exported, written;
        Report ignored;
        ASSERT_TRUE(read_source(out.path() / "s.toml", "s.toml", exported, ignored));
        ASSERT_TRUE(read_source(source, "source", written, ignored));
        ASSERT_EQ(exported.questions.size(), written.questions.size()) << name;
        for (std::size_t i = 0; i < written.questions.size(); ++i) {
            const Question& a = exported.questions[i].question;
            const Question& b = written.questions[i].question;
            EXPECT_EQ(a.slot, b.slot);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.options, b.options);
            EXPECT_EQ(a.key, b.key);
            EXPECT_EQ(a.picture, b.picture);
        }
        EXPECT_EQ(exported.minutes, written.minutes);
        EXPECT_EQ(exported.instructions, written.instructions);
    }
}

}  // namespace
}  // namespace ct::tool::testing
