// A bank brought in, built into a test and taken out again is the same bank, as far as a test
// can carry it; and the commands never overwrite what is not theirs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/workplace.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/tool_fixture.h"
#include "tools/banks/gift_reader.h"
#include "tools/banks/moodle_xml_reader.h"
#include "tools/banks/placing.h"
#include "tools/formats/convert.h"
#include "tools/source/build.h"

namespace ct::tool {
namespace {

using testing::TempFolder;

std::string fixture_path(const std::string& name) {
    return std::string(CTPREP_FORMAT_FIXTURES) + "/" + name;
}

Placed placed_from(const std::string& text, const std::string& format) {
    Bank bank;
    Report report;
    const bool ok = format == "gift" ? read_gift(text, "b", bank, report)
                                     : read_moodle_xml(text, "b", bank, report);
    EXPECT_TRUE(ok);
    return place_bank(bank, "b", report);
}

struct TripRow {
    const char* name;
    const char* fixture;
    const char* format;
};

const TripRow kTrips[] = {{"moodle_xml", "bank.xml", "moodle-xml"}, {"gift", "bank.gift", "gift"}};

class Trip : public ::testing::TestWithParam<TripRow> {};

TEST_P(Trip, BankTestBankKeepsEveryQuestion) {
    const TripRow& row = GetParam();
    TempFolder folder;
    const std::string source = utf8_from_path(folder.path() / "bank.toml");
    const std::string test = utf8_from_path(folder.path() / "bank.txt");
    const std::string back = utf8_from_path(folder.path() / "back");
    std::ostringstream out, err;
    ASSERT_EQ(import_command({fixture_path(row.fixture), source, "", "", 30}, out, err), 0)
        << err.str();
    Report report;
    ASSERT_TRUE(
        build_test(folder.path() / "bank.toml", "bank.toml", folder.path() / "bank.txt", report))
        << format_text(report.sorted().at(0));
    ASSERT_EQ(export_command({test, row.format, back, false}, out, err), 0) << err.str();

    const Placed first = placed_from(ct::test::read_file(fixture_path(row.fixture)), row.format);
    const Placed second = placed_from(folder.read("back"), row.format);
    ASSERT_EQ(second.source.questions.size(), first.source.questions.size()) << folder.read("back");
    for (std::size_t i = 0; i < first.source.questions.size(); ++i) {
        const Question& a = first.source.questions[i].question;
        const Question& b = second.source.questions[i].question;
        SCOPED_TRACE(a.text);
        EXPECT_EQ(b.slot, a.slot);
        EXPECT_EQ(b.text, a.text);
        EXPECT_EQ(b.options, a.options);
        EXPECT_EQ(b.key, a.key);
        EXPECT_EQ(b.picture, a.picture);
    }
    ASSERT_EQ(second.pictures.size(), first.pictures.size());
    for (std::size_t i = 0; i < first.pictures.size(); ++i)
        EXPECT_EQ(second.pictures[i].bytes, first.pictures[i].bytes);
}

INSTANTIATE_TEST_SUITE_P(Formats, Trip, ::testing::ValuesIn(kTrips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ct::tool
