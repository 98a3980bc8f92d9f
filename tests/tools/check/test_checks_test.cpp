// Each broken test gives exactly the diagnostics of its row.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/check/broken_tests.h"
#include "tools/check/test_checks.h"

namespace ct::tool::testing {
namespace {

class BrokenFile : public ::testing::TestWithParam<Row> {};

TEST_P(BrokenFile, NamesTheMistakeAndNothingElse) {
    GoodTest t = good_test();
    GetParam().mistake(t);
    TempFolder folder;
    const auto found =
        check_written(folder, t.bytes(), t.inc.empty() ? "" : t.inc_bytes()).sorted();
    std::string all;
    for (const auto& d : found) all += format_text(d) + "\n";
    const auto& expected = GetParam().expected;
    ASSERT_EQ(found.size(), expected.size()) << all;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& e = expected[i];
        const auto& d = found[i];
        EXPECT_EQ(d.file, e.file) << all;
        EXPECT_EQ(d.line, e.line) << all;
        EXPECT_EQ(d.column, e.column) << all;
        EXPECT_EQ(d.level, e.level) << all;
        EXPECT_NE(d.message.find(e.fragment), std::string::npos) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Check, BrokenFile, ::testing::ValuesIn(broken_tests()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Check, GoodTestIsClean) {
    TempFolder folder;
    const GoodTest t = good_test();
    const Report r = check_written(folder, t.bytes(), t.inc_bytes());
    EXPECT_TRUE(r.items().empty()) << (r.items().empty() ? "" : format_text(r.items()[0]));
}

// A test or instructions file over the size limit is one error, found by its size, unread: the
// trainer refuses it the same way.
TEST(Check, RefusesAFileOverTheSizeLimitUnread) {
    for (const char* name : {"t.txt", "t.inc"}) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const GoodTest t = good_test();
        check_written(folder, t.bytes(), t.inc_bytes());
        std::filesystem::resize_file(folder.path() / name, 2ull << 30);
        Report r;
        check_test(folder.path() / "t.txt", "t.txt", r);
        ASSERT_EQ(r.errors(), 1) << format_text(r);
        EXPECT_NE(format_text(r).find(":1:1: ошибка: файл длиннее 1 МиБ"), std::string::npos)
            << format_text(r);
    }
}

}  // namespace
}  // namespace ct::tool::testing
